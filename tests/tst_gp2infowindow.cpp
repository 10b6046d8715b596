/*
 * Drives the GP2.EXE info window through the running program and reads its labels by object name.
 * Where a test needs another file than the start path, it sets the GP2 path on the main window
 * first, because the window takes path, length and version type when it opens. The helpers open
 * the window from the menu, read its labels and make files of an exact length. The type shown
 * follows from the file's length alone, so the files hold no real program.
 */
#include "app/mainwindow.h"
#include "app/toolbarstrip.h"
#include "browser/directorylist.h"
#include "browser/filebrowser.h"
#include "gp2exe/gp2infowindow.h"
#include "support/browseractions.h"
#include "support/limitedchild.h"
#include "support/messageboxanswerer.h"
#include "support/pathkinds.h"
#include "support/programfixture.h"
#include "support/testdrives.h"
#include "support/useractions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// Returns null both when no window is registered as "gpinfo" and when it does not get exposed in
// time.
QWidget *openInfo(MainWindow *main)
{
    chooseMenu(main, QStringLiteral("MNU_GP2info"));
    QWidget *window = main->windows().find(QStringLiteral("gpinfo"));
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

// A label that is not found gives "<no label>", so it cannot pass for an empty one where a test
// expects no text.
QString label(QWidget *window, const char *name)
{
    auto *found = window->findChild<QLabel *>(QString::fromLatin1(name));
    return found ? found->text() : QStringLiteral("<no label>");
}

// True when the window shows a label with this text.
bool shows(QWidget *window, const QString &text)
{
    // isVisible() is also false when a parent is hidden, so a match is really on show and not
    // merely present in the window.
    const auto labels = window->findChildren<QLabel *>();
    return std::any_of(labels.begin(), labels.end(),
                       [&](QLabel *label) { return label->text() == text && label->isVisible(); });
}

// Opening with WriteOnly truncates, so a second call on the same path replaces the old length. A
// failing QVERIFY marks the test as failed but returns only from this helper.
void makeFile(const QString &path, qint64 length)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(length)); // sparse: no 5 MB written
}

} // namespace

class TestGp2InfoWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rightAfterStartItShowsTheStartPathAndNoSize()
    {
        ProgramFixture program;
        MessageBoxAnswerer answerer;
        QWidget *window = openInfo(program.main());
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("GP2.EXE Info"));
        QCOMPARE(window->size(), QSize(201, 154));
        QCOMPARE(label(window, "gp2dir"), QStringLiteral("c:\\gp2\\gp2.exe"));
        // A null QString equals an empty one, so this accepts a label without text.
        QCOMPARE(label(window, "taille"), QString());
        QCOMPARE(label(window, "typev"), QString());
        QVERIFY(shows(window, QStringLiteral("OCT.")));
        QVERIFY(shows(window, QStringLiteral("1.0 b")));
        QVERIFY(answerer.seen().isEmpty());
        // The configuration test builds on this focus: from here one Tab reaches "Configuration".
        QCOMPARE(QApplication::focusWidget(), window->findChild<QPushButton *>("Command1"));
    }

    // Only the exact length counts: 5707369 bytes is French, 5707370 is nothing known. The empty
    // file has no type either, but its size reads "0", where a missing file shows no size.
    void theLengthTellsTheLanguage_data()
    {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<QString>("type");
        QTest::newRow("English") << qint64(5702937) << "English GP2 version";
        QTest::newRow("Dutch") << qint64(5705385) << "Dutch GP2 version";
        QTest::newRow("French") << qint64(5707369) << "French GP2 version";
        QTest::newRow("Italian") << qint64(5706553) << "Italian GP2 version";
        QTest::newRow("Spanish") << qint64(5707881) << "Spanish GP2 version";
        QTest::newRow("French and one byte more") << qint64(5707370) << "";
        QTest::newRow("empty file") << qint64(0) << "";
    }

    void theLengthTellsTheLanguage()
    {
        QFETCH(qint64, length);
        QFETCH(QString, type);
        QTemporaryDir dir;
        makeFile(dir.filePath("GP2.EXE"), length);
        ProgramFixture program;
        // Named in other letters than on disk, as the GP2 path usually is.
        const QString path = QDir::toNativeSeparators(dir.filePath("Gp2.exe"));
        program.main()->setGp2Path(path);
        QWidget *window = openInfo(program.main());
        // The label keeps the spelling that was set, "Gp2.exe", although the file found on disk is
        // "GP2.EXE".
        QCOMPARE(label(window, "gp2dir"), path);
        QCOMPARE(label(window, "taille"), QString::number(length));
        QCOMPARE(label(window, "typev"), type);
        QVERIFY(shows(window, QStringLiteral("OCT.")));
    }

    void aMissingFileLeavesSizeAndTypeEmpty()
    {
        QTemporaryDir dir;
        ProgramFixture program;
        const QString path = QDir::toNativeSeparators(dir.filePath("Gp2.exe"));
        program.main()->setGp2Path(path);
        MessageBoxAnswerer answerer;
        QWidget *window = openInfo(program.main());
        QCOMPARE(label(window, "gp2dir"), path);
        QCOMPARE(label(window, "taille"), QString());
        QCOMPARE(label(window, "typev"), QString());
        QVERIFY(shows(window, QStringLiteral("OCT.")));
        QVERIFY(answerer.seen().isEmpty());
        // Looking at the file must not create it, as opening it for writing would.
        QVERIFY(!QFile::exists(dir.filePath("Gp2.exe")));
    }

    void aPathThatNamesNoRegularFileHasNoSize_data()
    {
        addPathKindRows({PathKind::Fifo, PathKind::LinkToFifo, PathKind::Socket, PathKind::Device,
                         PathKind::LinkToDevice, PathKind::LinkLoop, PathKind::Directory});
    }

    // Opening a FIFO for reading blocks until something opens it for writing. The window is
    // therefore opened in a child, so that such a wait cannot hang the test itself.
    void aPathThatNamesNoRegularFileHasNoSize()
    {
        QFETCH(PathKind, kind);
        QTemporaryDir dir;
        const QString path = makePath(kind, dir.path(), QStringLiteral("gp2.exe")).path;
        // An empty path names none of these kinds, so the row stops here instead of testing
        // something else.
        QVERIFY(!path.isEmpty());
        ProgramFixture program;
        program.main()->setGp2Path(path);
        QVERIFY(runInChild({}, [&] {
            QWidget *window = openInfo(program.main());
            QVERIFY(window);
            QCOMPARE(label(window, "gp2dir"), path);
            QCOMPARE(label(window, "taille"), QString());
            QCOMPARE(label(window, "typev"), QString());
        }, 10000));
    }

    void anOpenWindowIsNotRefreshedUntilItOpensAgain()
    {
        QTemporaryDir dir;
        makeFile(dir.filePath("GP2.EXE"), 5702937);
        ProgramFixture program;
        program.main()->setGp2Path(dir.filePath("GP2.EXE"));
        // The guarded pointer turns null if closing deletes the window, which the check after the
        // close accepts as well as a hidden one.
        QPointer<QWidget> window = openInfo(program.main());
        QCOMPARE(label(window, "typev"), QStringLiteral("English GP2 version"));

        // The file changes from the English to the Dutch length while the window is open; the
        // label must go on saying English.
        makeFile(dir.filePath("GP2.EXE"), 5705385);
        click(program.main()->toolbar().button("Command6"));
        QCOMPARE(program.main()->windows().find("gpinfo"), window.data());
        QCOMPARE(label(window, "typev"), QStringLiteral("English GP2 version"));

        clickNamed(window, "Command1");
        QVERIFY(!window || !window->isVisible());
        QCOMPARE(label(openInfo(program.main()), "typev"), QStringLiteral("Dutch GP2 version"));
    }

    void configurationOpensConfigAndLeavesInfoOpen()
    {
        // Declared before the program, so it is set up first and outlives it.
        TestDrives drives;
        QDir(drives.working()).mkpath("Games");
        ProgramFixture program;
        QPointer<QWidget> window = openInfo(program.main());
        // Relies on the focus starting on Command1, one Tab before "Configuration".
        pressKey(window, Qt::Key_Tab);
        pressKey(window, Qt::Key_Return); // Enter presses the focused "Configuration"
        QWidget *config = program.main()->windows().find("config");
        QVERIFY(config);
        QVERIFY(window && window->isVisible());

        // A new path shows in the open info window only after it opens again.
        openDirectory(config->findChild<DirectoryList *>("Dir1"), "Games");
        clickNamed(config, "Command2");
        QCOMPARE(label(window, "gp2dir"), QStringLiteral("c:\\gp2\\gp2.exe"));
        // Escape must not close this window, so close() does it before the path is read afresh.
        pressKey(window, Qt::Key_Escape);
        QVERIFY(window && window->isVisible());
        window->close();
        // Only the folder was chosen; the file name Gp2.exe is added to it by the program.
        QCOMPARE(label(openInfo(program.main()), "gp2dir"),
                 QDir::toNativeSeparators(drives.working() + "/Games/Gp2.exe"));
    }
};

QTEST_MAIN(TestGp2InfoWindow)
#include "tst_gp2infowindow.moc"
