#include "formats/binaryfile.h"
#include "formats/filewrite.h"
#include "formats/imagelibrary.h"
#include "support/filebytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <array>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// Each file of a row holds its own picture, so a lookup that lands on the wrong file shows in the
// width the image library reports and in the length and the bytes the binary file sees.
const QStringList fixtures = {"rgb24-13x7.pcx", "mono-17x5.pcx"};
const QList<qint16> fixtureWidths = {13, 17};

QByteArray fixtureBytes(int index)
{
    return readFile(QStringLiteral(LUMADASH_TESTDATA_DIR "/pcx/") + fixtures.at(index));
}

} // namespace

// A name that is missing as written finds the one file whose name differs from it in letter case
// alone; the exact name wins; two or more such files count as missing. The image library and the
// binary file look names up alike.
class TestLetterCase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aNameIsLookedUpWhateverItsLetterCase_data()
    {
        QTest::addColumn<QStringList>("present"); // file i holds fixture i
        QTest::addColumn<QString>("asked");
        QTest::addColumn<int>("found"); // index in `present`, -1: counts as missing

        QTest::newRow("one match in other letters") << QStringList{"GP2.EXE"} << "Gp2.exe" << 0;
        QTest::newRow("one match in capitals, asked in small letters")
            << QStringList{"COCKPIT.PCX"} << "cockpit.pcx" << 0;
        QTest::newRow("the exact name wins over a case variant")
            << QStringList{"COCKPIT.PCX", "cockpit.pcx"} << "cockpit.pcx" << 1;
        QTest::newRow("two case variants count as missing")
            << QStringList{"COCKPIT.PCX", "Cockpit.pcx"} << "cockpit.pcx" << -1;
        QTest::newRow("two matches in other letters count as missing")
            << QStringList{"GP2.EXE", "gp2.EXE"} << "Gp2.exe" << -1;
    }
    void aNameIsLookedUpWhateverItsLetterCase()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, asked);
        QFETCH(int, found);

        QTemporaryDir dir;
        const QDir d(dir.path());
        QList<QByteArray> originals;
        for (int i = 0; i < present.size(); ++i) {
            originals.append(fixtureBytes(i));
            writeFile(d.filePath(present.at(i)), originals.last());
        }
        const QStringList before = directoryEntries(dir.path());
        const QString askedPath = d.filePath(asked);

        ImageLibrary library;
        const ImageLibrary::Handle handle = library.load(askedPath, 1);
        BinaryFile file;
        if (found < 0) {
            QCOMPARE(handle, ImageLibrary::Handle(0));
            QVERIFY(!resolveExistingPath(askedPath).has_value());
            QVERIFY(!fileLength(askedPath).has_value());
            QCOMPARE(file.open(askedPath, FileOpenMode::ReadOnly), FileError::NotFound);
            QCOMPARE(file.open(askedPath, FileOpenMode::ReadWrite), FileError::NotFound);
        } else {
            const QString foundPath = d.filePath(present.at(found));
            QVERIFY(handle != 0);
            QCOMPARE(library.width(), fixtureWidths.at(found));
            QCOMPARE(resolveExistingPath(askedPath).value(), foundPath);
            QCOMPARE(fileLength(askedPath).value(), qint64(originals.at(found).size()));
            QCOMPARE(file.open(askedPath, FileOpenMode::ReadWrite), FileError::None);
            file.close();
            QCOMPARE(writePlaces(askedPath, std::array{bytePlace(0, 'y')}, FileGrowth::Never,
                                 MissingFile::Refuse),
                     FileError::None);
            setByte(originals[found], 0, 'y'); // the write lands in the file found
        }

        QCOMPARE(directoryEntries(dir.path()), before); // no file made under the asked name
        for (int i = 0; i < present.size(); ++i)
            QCOMPARE(readFile(d.filePath(present.at(i))), originals.at(i));
    }
};

QTEST_GUILESS_MAIN(TestLetterCase)
#include "tst_lettercase.moc"
