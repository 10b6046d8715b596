#include "app/leftpanel.h"
#include "app/mainwindow.h"
#include "app/toolbarstrip.h"
#include "browser/filebrowser.h"
#include "editor/cockpitpicture.h"
#include "editor/editorwindow.h"
#include "editor/layoutaccess.h"
#include "editor/layoutitem.h"
#include "files/picturewindow.h"
#include "formats/itemtable.h"
#include "support/browseractions.h"
#include "support/pcxwriter.h"
#include "support/programfixture.h"
#include "support/useractions.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <functional>
#include <memory>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// What the screen shows of the main window: the platform's own grab of the window, after every
// pending paint has landed.
QImage screenOf(MainWindow *main)
{
    QCoreApplication::processEvents();
    return main->screen()->grabWindow(main->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QColor shownAt(const QImage &screen, const QWidget *widget, QPoint local)
{
    return screen.pixelColor(inWindow(widget, local));
}

// The first place on the client area's four edges (picture rows 0 and 479, columns 0 and 630)
// where the screen differs from `expected`, described; empty when they agree.
QString differenceOnEdges(const QImage &screen, const CockpitPicture *picture, const QImage &expected)
{
    QList<QPoint> places;
    for (int x = 0; x < EditorWindow::clientSize.width(); ++x)
        places << QPoint(x, 0) << QPoint(x, EditorWindow::clientSize.height() - 1);
    for (int y = 0; y < EditorWindow::clientSize.height(); ++y)
        places << QPoint(0, y) << QPoint(EditorWindow::clientSize.width() - 1, y);
    for (const QPoint place : places) {
        const QColor seen = shownAt(screen, picture, place);
        if (seen != expected.pixelColor(place)) {
            return QStringLiteral("picture pixel (%1, %2): %3 shown, %4 expected")
                    .arg(place.x()).arg(place.y()).arg(seen.name(), expected.pixelColor(place).name());
        }
    }
    return {};
}

// The part of `item` that no item stacked above it covers.
QRegion uncoveredPart(EditorWindow *editor, LayoutItem *item)
{
    QRegion part(item->rect());
    for (const ItemSpec &spec : itemTable) {
        LayoutItem *other = editor->item(spec.name);
        if (spec.rank < item->spec().rank)
            part -= QRect(other->mapTo(editor, QPoint(0, 0)) - item->mapTo(editor, QPoint(0, 0)),
                          other->size());
    }
    return part;
}

struct Creation {
    QImage picture; // what the cockpit picture shows
    EditorWindow *editor = nullptr;
};

// The editor as the Data Manager creates it: the default layout on the default picture.
Creation openThroughTheDataManager(MainWindow *main, const QTemporaryDir &)
{
    chooseMenu(main, QStringLiteral("MNU_Data"));
    return {CockpitPicture::defaultPicture(), main->layout().existingEditor()};
}

// The editor as a picture load creates it again: the loaded picture under the default layout.
Creation openThroughAPictureLoad(MainWindow *main, const QTemporaryDir &dir)
{
    const QImage picture = patternPicture(640, 480);
    const QString path = dir.filePath(QStringLiteral("COCKPIT.PCX"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pcxOf(picture)) <= 0)
        return {};
    file.close();
    main->layout().editor(); // an editor is open before the load, and is replaced
    click(main->toolbar().button("Command2"));
    auto *window = qobject_cast<PictureWindow *>(main->windows().find(QStringLiteral("openpicture")));
    if (!window)
        return {};
    typeInto(window->browser()->pathBox(), path);
    clickNamed(window, QStringLiteral("Command1"));
    return {picture, main->layout().existingEditor()};
}

using Open = std::function<Creation(MainWindow *, const QTemporaryDir &)>;

} // namespace

Q_DECLARE_METATYPE(Open)

class TestEditorClientArea : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theWholeClientAreaShows_data()
    {
        QTest::addColumn<Open>("open");
        QTest::newRow("created") << Open(openThroughTheDataManager);
        QTest::newRow("created again by a picture load") << Open(openThroughAPictureLoad);
    }
    void theWholeClientAreaShows()
    {
        QFETCH(Open, open);
        QTemporaryDir dir;
        ProgramFixture program;
        MainWindow *main = program.main();
        const Creation created = open(main, dir);
        EditorWindow *editor = created.editor;
        QVERIFY(editor);

        // The client area is 631 x 480 inside the frame, and the frame lies whole in the workspace.
        QCOMPARE(editor->contentsRect().size(), EditorWindow::clientSize);
        QCOMPARE(editor->client()->geometry(), editor->contentsRect());
        const QMargins frame = editor->contentsMargins();
        QVERIFY(frame.left() > 0 && frame.right() > 0 && frame.bottom() > 0 && frame.top() > 0);
        QVERIFY(main->workspace()->viewport()->rect().contains(editor->geometry()));

        // Every item shows whole, bar what an item stacked over it covers, and takes the pointer.
        for (const ItemSpec &spec : itemTable) {
            LayoutItem *item = editor->item(spec.name);
            QCOMPARE(item->visibleRegion(), uncoveredPart(editor, item));
            const QPoint centre = item->rect().center();
            QCOMPARE(main->childAt(inWindow(item, centre)), item);
            moveMouse(item, centre);
            QCOMPARE(main->panel().selitem()->text(), QString::fromLatin1(spec.itemText));
            if (spec.group == LedGauge) {
                pressMouse(item, centre);
                QCOMPARE(item->colour(), LayoutItem::pressedColour);
                releaseMouse(item, centre);
                QCOMPARE(item->colour(), LayoutItem::restColour);
            }
        }

        // On the screen: the LEDs at the bottom edge, and rows 0..479 and columns 0..630 of the
        // picture to the client area's edges.
        const QImage screen = screenOf(main);
        for (const char *name : {"hlp6", "hlp7", "pitled"}) {
            LayoutItem *item = editor->item(name);
            QCOMPARE(shownAt(screen, item, item->rect().center()), LayoutItem::restColour);
            QCOMPARE(shownAt(screen, item, item->rect().bottomRight()), LayoutItem::restColour);
        }
        const QString difference = differenceOnEdges(screen, editor->picture(), created.picture);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void theFrameFollowsTheStyle_data()
    {
        QTest::addColumn<QString>("style");
        for (const QString &style : QStyleFactory::keys())
            QTest::newRow(qPrintable(style)) << style;
    }
    void theFrameFollowsTheStyle()
    {
        QFETCH(QString, style);
        const std::unique_ptr<QStyle> drawn(QStyleFactory::create(style));
        QVERIFY(drawn);
        ProgramFixture program;
        MainWindow *main = program.main();
        EditorWindow *editor = main->layout().editor();
        editor->setStyle(drawn.get());
        QCoreApplication::processEvents();

        const int frameWidth = drawn->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, editor);
        QCOMPARE(editor->contentsMargins().left(), frameWidth);
        QCOMPARE(editor->contentsRect().size(), EditorWindow::clientSize);
        QCOMPARE(editor->size(), EditorWindow::clientSize.grownBy(editor->contentsMargins()));
        QCOMPARE(editor->client()->geometry(), editor->contentsRect());
        LayoutItem *pitled = editor->item("pitled");
        QCOMPARE(pitled->visibleRegion(), QRegion(pitled->rect()));
        QCOMPARE(main->childAt(inWindow(pitled, {25, 14})), pitled);
    }

    void theWorkspaceScrollsToAnEditorThatDoesNotFit()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        QMdiArea *workspace = main->workspace();
        click(main->toolbar().button("Command1"));
        EditorWindow *editor = main->layout().existingEditor();
        QVERIFY(editor);
        QScrollBar *across = workspace->horizontalScrollBar();
        QScrollBar *down = workspace->verticalScrollBar();
        // Maximised, the editor fits and the workspace shows no scroll bars.
        QTRY_VERIFY(!across->isVisible() && !down->isVisible());

        main->showNormal();
        QTRY_COMPARE(main->geometry().size(), QSize(443, 434));
        QTRY_VERIFY(across->isVisible() && down->isVisible());
        CockpitPicture *picture = editor->picture();
        const QPoint farCorner(editor->width() - 1, editor->height() - 1);
        const QPoint lastPixel(EditorWindow::clientSize.width() - 1, EditorWindow::clientSize.height() - 1);
        QVERIFY(!editor->visibleRegion().contains(farCorner));

        // Clicks on the scroll bars' far ends, as a user pages across and down.
        for (QScrollBar *bar : {across, down}) {
            const QPoint farEnd = bar->orientation() == Qt::Horizontal
                    ? QPoint(bar->width() - bar->height() - 3, bar->height() / 2)
                    : QPoint(bar->width() / 2, bar->height() - bar->width() - 3);
            for (int click = 0; click < 50 && bar->value() < bar->maximum(); ++click)
                QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {}, inWindow(bar, farEnd));
            QCOMPARE(bar->value(), bar->maximum());
        }
        QVERIFY(editor->visibleRegion().contains(farCorner));
        QVERIFY(picture->visibleRegion().contains(lastPixel));
        QCOMPARE(main->childAt(inWindow(picture, lastPixel)), picture);
        const QImage screen = screenOf(main);
        QCOMPARE(shownAt(screen, picture, lastPixel), CockpitPicture::defaultPicture().pixelColor(lastPixel));
    }
};

// The tests look at the program on a screen of the size it is used on (the maximised main
// window's workspace then holds the whole editor), not at the offscreen platform's default.
int main(int argc, char **argv)
{
    QTemporaryFile screens;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screens.open()) {
        screens.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1280,
                        "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    }
    QApplication application(argc, argv);
    TestEditorClientArea test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editorclientarea.moc"
