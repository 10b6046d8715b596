// Items hidden through the visibility windows are exported, saved, imported and opened like shown
// ones, and stay hidden.
#include "app/mainwindow.h"
#include "app/toolbarstrip.h"
#include "browser/filebrowser.h"
#include "editor/layoutaccess.h"
#include "editor/viewoptions.h"
#include "files/openfilewindow.h"
#include "files/savewindow.h"
#include "support/browseractions.h"
#include "support/gp2exefixture.h"
#include "support/gp2exeprogram.h"
#include "support/layoutbytes.h"
#include "support/messageboxanswerer.h"
#include "support/testdrives.h"
#include "support/transferwindows.h"
#include "support/useractions.h"
#include "support/windowactions.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// Hides the LED/gauge group as a user would: "LEDS, GAUGES .." cleared in the view options.
void hideLedsAndGauges(MainWindow *main)
{
    click(main->toolbar().button("Command7"));
    auto *options = qobject_cast<ViewOptions *>(main->windows().find(QStringLiteral("viewopt")));
    QVERIFY(options);
    QVERIFY(QTest::qWaitForWindowExposed(options));
    clickBox(options->led());
    clickNamed(options, QStringLiteral("Command1"));
}

} // namespace

class TestHiddenItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aHiddenItemIsExportedLikeAShownOne()
    {
        Gp2ExeProgram program;
        MainWindow *main = program.main();
        main->layout().setLeft("rev1", 100.f);
        main->layout().setTop("rev1", 50.f);
        hideLedsAndGauges(main);
        QVERIFY(!main->layout().isShown("rev1"));

        MessageBoxAnswerer answerer;
        QVERIFY(runTransfer(main, "MNU_Export", "exportmenu"));
        QCOMPARE(answerer.onlyText(), QStringLiteral("Patch succefull"));
        const QByteArray content = program.content();
        const LedEntryAt &rev1 = gp2LedEntry("rev1");
        QCOMPARE(int16At(content, rev1.xOffset), qint16(100));
        QCOMPARE(int16At(content, rev1.yOffset()), qint16(50));
        QVERIFY(!main->layout().isShown("rev1"));
    }

    void aHiddenItemIsImportedAndStaysHidden()
    {
        QByteArray content = patternBytes(gp2ExeLength);
        setInt16(content, gp2LedEntry("gear").xOffset, 77);
        setInt16(content, gp2LedEntry("gear").yOffset(), -5);
        Gp2ExeProgram program(content);
        MainWindow *main = program.main();
        hideLedsAndGauges(main);

        QVERIFY(runTransfer(main, "MNU_import", "importmenu"));
        QCOMPARE(main->layout().left("gear"), 77.f);
        QCOMPARE(main->layout().top("gear"), -5.f);
        QVERIFY(!main->layout().isShown("gear"));
    }

    void aHiddenItemIsSavedAndOpenedAndStaysHidden()
    {
        TestDrives drives;
        ProgramFixture program;
        MainWindow *main = program.main();
        main->layout().setLeft("hlp3", 12.f);
        main->layout().setTop("hlp3", 34.f);
        hideLedsAndGauges(main);

        click(main->toolbar().button("Command14"));
        auto *save = qobject_cast<SaveWindow *>(main->windows().find(QStringLiteral("save")));
        QVERIFY(save);
        QVERIFY(QTest::qWaitForWindowExposed(save));
        typeInto(save->findChild<QLineEdit *>(QStringLiteral("filename")), "hidden");
        clickNamed(save, QStringLiteral("Command1"));
        const QString file = drives.working() + "/hidden.QMT";
        QCOMPARE(readFile(file), layoutBytes([](std::string_view item) {
                     return item == "hlp3" ? QPoint(12, 34) : defaultPlace(item);
                 }));

        main->layout().setLeft("hlp3", 0.f);
        click(main->toolbar().button("Command3"));
        auto *open = qobject_cast<OpenFileWindow *>(main->windows().find(QStringLiteral("openfile")));
        QVERIFY(open);
        QVERIFY(QTest::qWaitForWindowExposed(open));
        typeInto(open->browser()->pathBox(), file);
        clickNamed(open, QStringLiteral("Command1"));
        QCOMPARE(main->layout().left("hlp3"), 12.f);
        QCOMPARE(main->layout().top("hlp3"), 34.f);
        QVERIFY(!main->layout().isShown("hlp3"));
    }
};

QTEST_MAIN(TestHiddenItems)
#include "tst_hiddenitems.moc"
