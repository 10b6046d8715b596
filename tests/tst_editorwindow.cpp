#include "app/leftpanel.h"
#include "app/mainwindow.h"
#include "editor/cockpitpicture.h"
#include "editor/editorwindow.h"
#include "editor/layoutaccess.h"
#include "editor/layoutitem.h"
#include "support/programfixture.h"
#include "support/useractions.h"

#include <QLineEdit>
#include <QTest>

using namespace lumadash;
using namespace lumadash::test;

class TestEditorWindow : public QObject
{
    Q_OBJECT

private:
    static QString selitem(MainWindow *main) { return main->panel().selitem()->text(); }

private Q_SLOTS:
    void hoverNamesTheItemWithoutMovingIt()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        LayoutItem *rev1 = main->layout().item("rev1");
        QVERIFY(QTest::qWaitForWindowExposed(main));
        moveMouse(rev1, {3, 3});
        QCOMPARE(selitem(main), QStringLiteral("1st REV LED"));
        QCOMPARE(rev1->left(), 256.f);
        QCOMPARE(rev1->top(), 280.f);

        // Over the picture: unchanged; a click there: "NO ITEM".
        CockpitPicture *picture = main->layout().editor()->picture();
        moveMouse(picture, {20, 20});
        QCOMPARE(selitem(main), QStringLiteral("1st REV LED"));
        QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {}, inWindow(picture, {20, 20}));
        QCOMPARE(selitem(main), QStringLiteral("NO ITEM"));
    }

    void dragPutsTheInnerCornerUnderThePointer()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        LayoutItem *rev1 = main->layout().item("rev1");
        moveMouse(rev1, {5, 5});
        pressMouse(rev1, {5, 5});
        QCOMPARE(rev1->colour(), LayoutItem::pressedColour);
        moveMouse(rev1, {6, 5});
        QCOMPARE(rev1->left(), 262.f);
        QCOMPARE(rev1->top(), 285.f);
        QCOMPARE(rev1->colour(), LayoutItem::pressedColour);
        releaseMouse(rev1, {0, 0});
        QCOMPARE(rev1->colour(), LayoutItem::restColour);
        QCOMPARE(rev1->left(), 262.f);
    }
};

QTEST_MAIN(TestEditorWindow)
#include "tst_editorwindow.moc"
