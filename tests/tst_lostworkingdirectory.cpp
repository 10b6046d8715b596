// The file windows after the working directory was removed while the program runs: they open at
// its nearest parent that is left, on that parent's drive. Each row runs in a child process of
// this test, which changes into a directory of its own and removes it (and perhaps its parent),
// with the system's own drives and working directory.
#include "app/mainwindow.h"
#include "browser/directorylist.h"
#include "browser/filelist.h"
#include "platform/drives.h"
#include "ui/windowopener.h"
#include "support/childrerun.h"
#include "support/programfixture.h"
#include "support/useractions.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// Files of every pattern the windows list, and one they do not.
void fillWithFiles(const QString &directory, const QString &stem)
{
    for (const char *suffix : {".QMT", ".cpd", ".Pcx", ".txt"}) {
        QFile file(directory + u'/' + stem + QLatin1String(suffix));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

QStringList listed(const FileList *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text());
    return names;
}

} // namespace

class TestLostWorkingDirectory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileWindowsOpenAtTheNearestParentLeft_data()
    {
        QTest::addColumn<QString>("how");     // "menu" or "toolbar"
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("removed");     // levels removed: the working directory, its parent
        QTest::addColumn<QString>("suffix");  // of the file the file list shows; empty: no file list

        QTest::newRow("openfile, the directory removed") << "menu" << "MNU_Open" << "openfile" << 1 << ".QMT";
        QTest::newRow("openfile, its parent removed too") << "toolbar" << "Command3" << "openfile" << 2 << ".QMT";
        QTest::newRow("save, its parent removed too") << "menu" << "MNU_Save" << "save" << 2 << ".QMT";
        QTest::newRow("importcpd, the directory removed") << "menu" << "MNU_CPD" << "importcpd" << 1 << ".cpd";
        QTest::newRow("openpicture, its parent removed too") << "toolbar" << "Command2" << "openpicture" << 2 << ".Pcx";
        QTest::newRow("config, the directory removed") << "toolbar" << "Command4" << "config" << 1 << "";
    }

    void fileWindowsOpenAtTheNearestParentLeft()
    {
        if (!isRerunChild()) {
            const QString failure = rerunInChildProcess();
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            return;
        }
        QFETCH(QString, how);
        QFETCH(QString, control);
        QFETCH(QString, window);
        QFETCH(int, removed);
        QFETCH(QString, suffix);

        // base/parent/working, each level holding files; then the lowest `removed` levels go.
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QString parent = base.path() + QStringLiteral("/parent");
        const QString working = parent + QStringLiteral("/working");
        QVERIFY(QDir().mkpath(working));
        fillWithFiles(base.path(), QStringLiteral("BASE"));
        fillWithFiles(parent, QStringLiteral("parent"));
        fillWithFiles(working, QStringLiteral("working"));
        QVERIFY(QDir::setCurrent(working));
        QVERIFY(QDir(removed == 1 ? working : parent).removeRecursively());
        QVERIFY(!QFileInfo::exists(working));
        const QString left = removed == 1 ? parent : base.path();
        const QString stem = removed == 1 ? QStringLiteral("parent") : QStringLiteral("BASE");

        ProgramFixture program;
        useMainControl(program.main(), how, control);
        QWidget *opened = program.windows().find(window);
        QVERIFY(opened);
        QVERIFY(QTest::qWaitForWindowExposed(opened));

        const QList<Drive> drives = SystemDrives().drives();
        const auto drive = driveIndexOf(drives, left);
        QVERIFY(drive);
        auto *driveList = opened->findChild<QComboBox *>(QStringLiteral("Drive1"));
        QVERIFY(driveList);
        QCOMPARE(driveList->currentText(), drives.at(*drive).displayName());

        auto *directoryList = opened->findChild<DirectoryList *>(QStringLiteral("Dir1"));
        QVERIFY(directoryList);
        QCOMPARE(directoryList->path(), QDir::toNativeSeparators(left));
        QTreeWidgetItem *open = directoryList->currentItem();
        QVERIFY(open);
        QCOMPARE(open->text(0), QFileInfo(left).fileName());
        QCOMPARE(open->childCount(), 0); // the removed directory is not offered

        auto *fileList = opened->findChild<FileList *>(QStringLiteral("File1"));
        if (suffix.isEmpty()) {
            QVERIFY(!fileList);
            return;
        }
        QVERIFY(fileList);
        QCOMPARE(fileList->directory(), QDir::toNativeSeparators(left));
        QCOMPARE(listed(fileList), QStringList{stem + suffix});
        QVERIFY(fileList->selectedItems().isEmpty());
    }
};

QTEST_MAIN(TestLostWorkingDirectory)
#include "tst_lostworkingdirectory.moc"
