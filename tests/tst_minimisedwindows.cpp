// A window minimised through the window manager comes back when its menu item or toolbar button
// is used again. Run for real: each row starts its own X display with openbox, and a child of
// this test runs the program there under xcb, minimises a window as the window manager does it
// and asks for the window again.
#include "app/mainwindow.h"
#include "ui/windowopener.h"
#include "support/childrerun.h"
#include "support/programfixture.h"
#include "support/testdrives.h"
#include "support/useractions.h"
#include "support/xsession.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// Generous: a window manager on a loaded machine answers late. A hang is caught by the child's
// own time limit.
constexpr int deadlineMs = 60000;

// What the window manager says of a client window.
struct ManagedState {
    bool iconic = false;   // WM_STATE: Iconic, not Normal
    bool hidden = false;   // _NET_WM_STATE_HIDDEN
    bool maximised = false; // _NET_WM_STATE_MAXIMIZED_VERT and _HORZ
    bool known = false;    // it has a WM_STATE at all: the window manager took it

    bool shownNormally() const { return known && !iconic && !hidden; }
    bool minimised() const { return known && iconic && hidden; }
};

ManagedState managedState(WId id)
{
    const QString said = xprop(id, {QStringLiteral("WM_STATE"), QStringLiteral("_NET_WM_STATE")});
    ManagedState state;
    state.known = said.contains(QLatin1String("window state:"));
    state.iconic = said.contains(QLatin1String("window state: Iconic"));
    state.hidden = said.contains(QLatin1String("_NET_WM_STATE_HIDDEN"));
    state.maximised = said.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT"))
            && said.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_HORZ"));
    return state;
}

// Polls until `condition` holds, events running meanwhile; false when it did not within the
// deadline.
template<typename Condition>
bool waitFor(Condition condition)
{
    return QTest::qWaitFor(condition, deadlineMs);
}

// The shown top-level windows of the program with that window name.
int shownWindowsNamed(const QString &name)
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += widget->isVisible() && widget->objectName() == name;
    return count;
}

// The client the window manager stacks on top of all others.
WId topmostClient()
{
    const QList<unsigned long> stacking = rootWindowList("_NET_CLIENT_LIST_STACKING");
    return stacking.isEmpty() ? 0 : WId(stacking.last());
}

} // namespace

class TestMinimisedWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aMinimisedWindowComesBackWhenAskedForAgain_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("how"); // "menu", "toolbar", "change", or "maximised" (see below)
        QTest::addColumn<QString>("window");

        QTest::newRow("about by its menu item") << "MNU_About" << "menu" << "about";
        QTest::newRow("about by its toolbar button") << "Command10" << "toolbar" << "about";
        QTest::newRow("config by Change") << "Command13" << "change" << "config";
        QTest::newRow("exportmenu by its menu item") << "MNU_Export" << "menu" << "exportmenu";
        QTest::newRow("importmenu by its toolbar button") << "Command8" << "toolbar" << "importmenu";
        QTest::newRow("openfile by its toolbar button") << "Command3" << "toolbar" << "openfile";
        QTest::newRow("viewopt by its menu item") << "MNU_Viewing" << "menu" << "viewopt";
        // A window that may be maximised, asked for through the rule itself: it comes back
        // maximised.
        QTest::newRow("a maximised window") << "" << "maximised" << "sizable";
    }

    void aMinimisedWindowComesBackWhenAskedForAgain()
    {
        if (!isRerunChild()) {
            XSession session;
            QVERIFY2(session.failure().isEmpty(), qPrintable(session.failure()));
            const QString failure = rerunInChildProcess(240, ChildThreads::Any, session.environment());
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            return;
        }

        QFETCH(QString, control);
        QFETCH(QString, how);
        QFETCH(QString, window);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));

        TestDrives drives;
        ProgramFixture program;
        MainWindow *main = program.main();
        const auto askForIt = [&] {
            if (how != u"maximised") {
                useMainControl(main, how, control);
                return;
            }
            program.windows().open<QWidget>(window, [] {
                auto *sizable = new QWidget;
                sizable->resize(300, 200);
                return sizable;
            });
        };

        askForIt();
        QWidget *opened = program.windows().find(window);
        QVERIFY(opened);
        QVERIFY(QTest::qWaitForWindowExposed(opened, deadlineMs));
        const WId id = opened->winId();
        QVERIFY(waitFor([&] { return managedState(id).shownNormally(); }));
        if (how == u"maximised") {
            opened->showMaximized();
            QVERIFY(waitFor([&] { return managedState(id).maximised; }));
        }
        const qsizetype clients = rootWindowList("_NET_CLIENT_LIST").size();

        // showMinimized asks the window manager to iconify the window, as its minimise button does.
        opened->showMinimized();
        QVERIFY(waitFor([&] { return managedState(id).minimised(); }));
        QVERIFY(waitFor([&] { return !opened->windowHandle()->isExposed(); }));

        askForIt();
        QCOMPARE(program.windows().find(window), opened);
        QVERIFY(waitFor([&] { return managedState(id).shownNormally(); }));
        QVERIFY(waitFor([&] { return opened->windowHandle()->isExposed(); }));
        QVERIFY2(waitFor([&] { return topmostClient() == id; }), "the window is not on top");
        QVERIFY(!(opened->windowState() & Qt::WindowMinimized));
        if (how == u"maximised") {
            QVERIFY(managedState(id).maximised);
            QVERIFY(opened->windowState() & Qt::WindowMaximized);
        }
        QCOMPARE(shownWindowsNamed(window), 1);
        QCOMPARE(rootWindowList("_NET_CLIENT_LIST").size(), clients);
    }
};

QTEST_MAIN(TestMinimisedWindows)
#include "tst_minimisedwindows.moc"
