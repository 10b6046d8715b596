#include "app/mainwindow.h"
#include "app/toolbarstrip.h"
#include "browser/filebrowser.h"
#include "editor/layoutaccess.h"
#include "formats/itemtable.h"
#include "gp2exe/transferwindow.h"
#include "support/browseractions.h"
#include "support/gp2exefixture.h"
#include "support/limitedchild.h"
#include "support/messageboxanswerer.h"
#include "support/pathkinds.h"
#include "support/programfixture.h"
#include "support/testdrives.h"
#include "support/transferwindows.h"
#include "support/useractions.h"
#include "ui/windowopener.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

using namespace lumadash;
using namespace lumadash::test;

namespace {

enum class Use { Export, Restore, ImportCpd, OpenLayout, Save };

// A window that takes a path from the user, and what it does with one that names no regular
// file: it shows `message` (none when null) and stays open or closes, and changes nothing.
struct WindowUse {
    Use use;
    const char *name;
    const char *windowName;
    const char *fileName; // the name the path is made under, in the working directory
    const char *button;   // the one that starts the operation
    const char *message;
    bool staysOpen;
    QList<PathKind> kinds;
};

const char *const exportFailure =
        "You have include a value for a data (X or Y) < 100, please change it ! or your GP2 "
        "directory is not available, please configure it !";
const char *const cpdNotAvailable = "The CPD file is not available";
const char *const openFailure =
        "Error, You haven't selected a QMT file or the file is not available !";
const char *const saveFailure = "ERROR, please check the filename or no enought disk space";

const QList<PathKind> anyPath{PathKind::Fifo,     PathKind::LinkToFifo,   PathKind::Socket,
                              PathKind::Device,   PathKind::LinkToDevice, PathKind::LinkLoop,
                              PathKind::Directory};
// Only a name in the browser's directory can be typed.
const QList<PathKind> aNameToSave{PathKind::Fifo, PathKind::LinkToFifo, PathKind::Socket,
                                  PathKind::LinkToDevice, PathKind::LinkLoop, PathKind::Directory};

// GP2.EXE's windows take the path named in lower letters beside a sound GP2.EXE, which a lookup
// in other letters must not take instead.
const WindowUse windowUses[] = {
    {Use::Export,     "export",           "exportmenu", "gp2.exe",  "Command4", exportFailure,   true,  anyPath},
    {Use::Restore,    "restore",          "restore",    "gp2.exe",  "Command4", nullptr,         false, anyPath},
    {Use::ImportCpd,  "CPD import",       "importcpd",  "pipe.cpd", "Command1", cpdNotAvailable, true,  anyPath},
    {Use::OpenLayout, "open layout file", "openfile",   "pipe.qmt", "Command1", openFailure,     true,  anyPath},
    {Use::Save,       "save",             "save",       "odd.QMT",  "Command1", saveFailure,     false, aNameToSave},
};

QWidget *exposed(MainWindow *main, const char *name)
{
    QWidget *window = main->windows().find(QString::fromLatin1(name));
    if (!window || !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

QWidget *withPathTyped(QWidget *window, const QString &path)
{
    if (window)
        typeInto(window->findChild<FileBrowser *>()->pathBox(), path);
    return window;
}

// Opens the window as a user does and gives it the path: as the GP2 path, typed into its file
// browser, or typed as the name of the file to save.
QWidget *openWith(const WindowUse &use, MainWindow *main, const QString &path)
{
    switch (use.use) {
    case Use::Export:
        main->setGp2Path(path);
        return openByMenu(main, QStringLiteral("MNU_Export"), QString::fromLatin1(use.windowName));
    case Use::Restore:
        main->setGp2Path(path);
        return openByMenu(main, QStringLiteral("MNU_Restaure"),
                          QString::fromLatin1(use.windowName));
    case Use::ImportCpd:
        chooseMenu(main, QStringLiteral("MNU_CPD"));
        return withPathTyped(exposed(main, use.windowName), path);
    case Use::OpenLayout:
        click(main->toolbar().button("Command3"));
        return withPathTyped(exposed(main, use.windowName), path);
    case Use::Save: {
        click(main->toolbar().button("Command14"));
        QWidget *window = exposed(main, use.windowName);
        if (window)
            typeInto(window->findChild<QLineEdit *>(QStringLiteral("filename")),
                     QFileInfo(path).completeBaseName());
        return window;
    }
    }
    return nullptr;
}

QList<QPointF> itemPlaces(LayoutAccess &layout)
{
    QList<QPointF> places;
    for (const ItemSpec &spec : itemTable)
        places << QPointF(layout.left(spec.name), layout.top(spec.name));
    return places;
}

} // namespace

class TestNonRegularFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aPathThatNamesNoRegularFileIsLeftAlone_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<PathKind>("kind");
        for (std::size_t i = 0; i < std::size(windowUses); ++i) {
            for (PathKind kind : windowUses[i].kinds)
                QTest::addRow("%s, %s", windowUses[i].name, pathKindName(kind)) << int(i) << kind;
        }
    }

    void aPathThatNamesNoRegularFileIsLeftAlone()
    {
        QFETCH(int, window);
        QFETCH(PathKind, kind);
        const WindowUse &use = windowUses[window];
        TestDrives drives;
        const QString directory = drives.working();
        const QString gp2Exe = directory + QStringLiteral("/GP2.EXE");
        writeSyntheticGp2Exe(gp2Exe);
        const MadePath made = makePath(kind, directory, QString::fromLatin1(use.fileName));
        QVERIFY(made.made());
        ProgramFixture program;
        MainWindow *main = program.main();
        main->setGp2Path(gp2Exe);
        const QList<QPointF> places = itemPlaces(main->layout());
        const QStringList before = directoryEntries(directory);

        // Found so without waiting for a FIFO's writer: the child is killed, and the test fails,
        // if anything hangs.
        QVERIFY(runInChild({}, [&] {
            MessageBoxAnswerer answerer;
            const QPointer<QWidget> opened = openWith(use, main, made.path);
            QVERIFY(opened);
            clickNamed(opened, QString::fromLatin1(use.button));
            if (use.message)
                QCOMPARE(answerer.onlyText(), QString::fromUtf8(use.message));
            else
                QVERIFY(answerer.seen().isEmpty());
            QCOMPARE(isOpen(main, QString::fromLatin1(use.windowName)), use.staysOpen);
            if (use.staysOpen)
                QVERIFY(opened && opened->isVisible());
            QCOMPARE(itemPlaces(main->layout()), places);
        }, 10000));

        QVERIFY2(made.change().isEmpty(), qPrintable(made.change()));
        QCOMPARE(directoryEntries(directory), before);
        QCOMPARE(readFile(gp2Exe), patternBytes(gp2ExeLength));
    }
};

QTEST_MAIN(TestNonRegularFiles)
#include "tst_nonregularfiles.moc"
