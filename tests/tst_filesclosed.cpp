#include "app/mainwindow.h"
#include "app/toolbarstrip.h"
#include "ui/windowopener.h"
#include "browser/filebrowser.h"
#include "gp2exe/transferwindow.h"
#include "support/browseractions.h"
#include "support/gp2exefixture.h"
#include "support/layoutbytes.h"
#include "support/messageboxanswerer.h"
#include "support/pcxwriter.h"
#include "support/programfixture.h"
#include "support/testdrives.h"
#include "support/transferwindows.h"
#include "support/useractions.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QTest>
#include <QToolButton>

#include <functional>

#include <unistd.h>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// The descriptors the process holds, each with what it names ("/tmp/x/GP2.EXE", "pipe:[42]").
// Left out: the one that lists the directory, and the wake-up eventfds that Qt's threads (a file
// list's gatherer, for one) open and close with the thread, whenever that ends.
QMap<int, QString> openDescriptors()
{
    QMap<int, QString> open;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    const QStringList names = fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        char target[4096];
        const ssize_t length = ::readlink(qPrintable(fds.filePath(name)), target, sizeof target);
        if (length < 0)
            continue; // the listing's own descriptor, closed by now
        const QString named = QString::fromLocal8Bit(target, length);
        if (!named.startsWith(QStringLiteral("/proc/")) && named != u"anon_inode:[eventfd]")
            open.insert(name.toInt(), named);
    }
    return open;
}

// The descriptors of `after` that `before` did not hold, described for a test message.
QString newDescriptors(const QMap<int, QString> &before, const QMap<int, QString> &after)
{
    QStringList added;
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (before.value(it.key()) != it.value())
            added << QStringLiteral("%1 -> %2").arg(it.key()).arg(it.value());
    }
    return added.join(QStringLiteral(", "));
}

enum class Operation { Export, Import, ImportLed, Restore, Gp2Info, Save, OpenLayout, ImportCpd, LoadPicture };
enum class FileCase { Sound, Missing, Short, ReadOnly };

struct OperationUse {
    Operation operation;
    const char *name;
    const char *fileName;
    // The file as the operation takes it, and a shorter one.
    std::function<QByteArray()> content;
    qint64 shortLength;
};

QByteArray gp2Exe() { return patternBytes(gp2ExeLength); }
QByteArray layoutFile() { return layoutBytes(defaultPlace); }
QByteArray cpdFile() { return patternBytes(600); }
QByteArray pcxPicture() { return pcxOf(patternPicture(13, 7)); }

const OperationUse operations[] = {
    {Operation::Export,      "export",               "GP2.EXE",     gp2Exe,     1000},
    {Operation::Import,      "import",               "GP2.EXE",     gp2Exe,     1000},
    {Operation::ImportLed,   "Import LED",           "GP2.EXE",     gp2Exe,     1000},
    {Operation::Restore,     "restore",              "GP2.EXE",     gp2Exe,     1000},
    {Operation::Gp2Info,     "GP2.EXE information",  "GP2.EXE",     gp2Exe,     1000},
    {Operation::Save,        "save",                 "cockpit.QMT", layoutFile, 100},
    {Operation::OpenLayout,  "open layout file",     "cockpit.qmt", layoutFile, 100},
    {Operation::ImportCpd,   "CPD import",           "TEST.CPD",    cpdFile,    100},
    {Operation::LoadPicture, "picture load",         "COCKPIT.PCX", pcxPicture, 200},
};

const struct {
    FileCase fileCase;
    const char *name;
} fileCases[] = {
    {FileCase::Sound,    "sound file"},
    {FileCase::Missing,  "missing file"},
    {FileCase::Short,    "short file"},
    {FileCase::ReadOnly, "read-only file"},
};

template<typename Window>
Window *exposed(MainWindow *main, const char *name)
{
    auto *window = qobject_cast<Window *>(main->windows().find(QString::fromLatin1(name)));
    if (!window || !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

// A window that picks its file in a file browser: types the path into the path box.
QWidget *openBrowsing(MainWindow *main, const std::function<void()> &ask, const char *name,
                      const QString &path)
{
    ask();
    QWidget *window = exposed<QWidget>(main, name);
    if (!window)
        return nullptr;
    if (auto *browser = window->findChild<FileBrowser *>())
        typeInto(browser->pathBox(), QDir::toNativeSeparators(path));
    return window;
}

// Opens the operation's window for `path` as a user does and returns what runs the operation
// (pressing its button, or opening the window where opening is the operation); an empty
// function when the window did not open.
std::function<void()> prepare(Operation operation, MainWindow *main, const QString &path)
{
    main->setGp2Path(path);
    const auto pressing = [](QWidget *window, const char *button) -> std::function<void()> {
        if (!window)
            return {};
        return [window, button] { clickNamed(window, QString::fromLatin1(button)); };
    };
    const auto toolbar = [main](const char *button) {
        return [main, button] { click(main->toolbar().button(button)); };
    };
    const auto menu = [main](const char *item) {
        return [main, item] { chooseMenu(main, QString::fromLatin1(item)); };
    };

    switch (operation) {
    case Operation::Export:
        return pressing(openByMenu(main, "MNU_Export", "exportmenu"), "Command4");
    case Operation::Import:
        return pressing(openByMenu(main, "MNU_import", "importmenu"), "Command4");
    case Operation::ImportLed: {
        QWidget *window = openByMenu(main, "MNU_import", "importmenu");
        if (!window)
            return {};
        // "Import LED" lies below the client area: the keyboard reaches it.
        return [window] {
            pressKey(window, Qt::Key_Tab);
            QCOMPARE(window->focusWidget()->objectName(), QStringLiteral("Command2"));
            pressKey(window, Qt::Key_Space);
        };
    }
    case Operation::Restore:
        return pressing(openByMenu(main, "MNU_Restaure", "restore"), "Command4");
    case Operation::Gp2Info:
        return [main] {
            chooseMenu(main, QStringLiteral("MNU_GP2info"));
            if (QWidget *window = exposed<QWidget>(main, "gpinfo"))
                clickNamed(window, QStringLiteral("Command1"));
            else
                QFAIL("the information window did not open");
        };
    case Operation::Save: {
        QWidget *window = openBrowsing(main, toolbar("Command14"), "save", QString());
        if (!window)
            return {};
        typeInto(window->findChild<QLineEdit *>(QStringLiteral("filename")),
                 QFileInfo(path).completeBaseName());
        return pressing(window, "Command1");
    }
    case Operation::OpenLayout:
        return pressing(openBrowsing(main, toolbar("Command3"), "openfile", path), "Command1");
    case Operation::ImportCpd:
        return pressing(openBrowsing(main, menu("MNU_CPD"), "importcpd", path), "Command1");
    case Operation::LoadPicture:
        return pressing(openBrowsing(main, toolbar("Command2"), "openpicture", path), "Command1");
    }
    return {};
}

} // namespace

class TestFilesClosed : public QObject
{
    Q_OBJECT

private:
    // Sets up the file of the case and the operation's window, runs the operation and returns
    // the descriptors it left open that were not open before.
    static void runCase(const OperationUse &use, FileCase kind, bool measure)
    {
        TestDrives drives;
        const QString path = drives.working() + QLatin1Char('/') + QLatin1StringView(use.fileName);
        if (kind != FileCase::Missing) {
            const QByteArray content = use.content();
            writeFile(path, kind == FileCase::Short ? content.left(use.shortLength) : content);
        }
        if (kind == FileCase::ReadOnly)
            makeReadOnly(path);

        ProgramFixture program;
        const std::function<void()> run = prepare(use.operation, program.main(), path);
        QVERIFY(run);
        const QMap<int, QString> before = openDescriptors();
        {
            MessageBoxAnswerer answerer;
            run();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (!measure)
            return;
        const QMap<int, QString> after = openDescriptors();
        const QString added = newDescriptors(before, after);
        QVERIFY2(added.isEmpty(), qPrintable(QStringLiteral("still open: ") + added));
        const QString directory = QFileInfo(drives.working()).canonicalFilePath();
        for (const QString &named : after)
            QVERIFY2(!named.startsWith(directory), qPrintable(named));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Qt starts some of its threads (each with its own descriptors) the first time a window
        // needs them: let every operation run once before anything is counted.
        for (const OperationUse &use : operations)
            runCase(use, FileCase::Sound, false);
    }

    void everyFileIsClosedWhenTheOperationEnds_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("fileCase");
        for (std::size_t i = 0; i < std::size(operations); ++i) {
            for (const auto &fileCase : fileCases) {
                QTest::addRow("%s, %s", operations[i].name, fileCase.name)
                        << int(i) << int(fileCase.fileCase);
            }
        }
    }

    void everyFileIsClosedWhenTheOperationEnds()
    {
        QFETCH(int, operation);
        QFETCH(int, fileCase);
        runCase(operations[operation], FileCase(fileCase), true);
    }
};

QTEST_MAIN(TestFilesClosed)
#include "tst_filesclosed.moc"
