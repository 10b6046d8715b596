#include "platform/pcxdecoder.h"

#include "../fuzz/pcxinvariants.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QtEndian>

using namespace lumadash;

namespace {

QString fixture(const QString &name)
{
    return QStringLiteral(LUMADASH_TESTDATA_DIR "/pcx/") + name;
}

QByteArray fixtureBytes(const QString &name)
{
    QFile file(fixture(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// A 128-byte version 5 header of a run-length picture.
QByteArray header(int bitsPerPixel, int planes, int width, int height, int bytesPerLine)
{
    QByteArray bytes(128, '\0');
    auto *data = reinterpret_cast<uchar *>(bytes.data());
    data[0] = 10;
    data[1] = 5;
    data[2] = 1;
    data[3] = uchar(bitsPerPixel);
    qToLittleEndian<quint16>(quint16(width - 1), data + 8);
    qToLittleEndian<quint16>(quint16(height - 1), data + 10);
    data[65] = uchar(planes);
    qToLittleEndian<quint16>(quint16(bytesPerLine), data + 66);
    return bytes;
}

QByteArray withWord(QByteArray bytes, int offset, quint16 value)
{
    qToLittleEndian<quint16>(value, bytes.data() + offset);
    return bytes;
}

QByteArray withByte(QByteArray bytes, int offset, char value)
{
    bytes[offset] = value;
    return bytes;
}

// The pixels alone: PNG files also carry a colour space.
QImage argb(const QImage &image)
{
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    pixels.setColorSpace(QColorSpace());
    return pixels;
}

} // namespace

class TestPcxDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesToThePixelsOfItsPng_data()
    {
        QTest::addColumn<QString>("name");
        // Written by ImageMagick.
        QTest::newRow("1 bit, 13 wide") << "mono-13x7";
        QTest::newRow("1 bit, 17 wide") << "mono-17x5";
        QTest::newRow("8 bits, 256-colour palette, odd line length") << "pal8-13x7";
        QTest::newRow("24 bits in 3 planes") << "rgb24-13x7";
        QTest::newRow("32 bits in 4 planes, with alpha") << "rgba32-13x7";
        // Crafted by craft_pcx.py.
        QTest::newRow("2 bits, header palette") << "cga2-13x7";
        QTest::newRow("4 bits, padded line") << "ega4-13x7";
        QTest::newRow("4 colours in 2 bit planes") << "planar4-13x7";
        QTest::newRow("8 colours in 3 bit planes") << "planar8-13x7";
        QTest::newRow("16 colours in 4 bit planes") << "planar16-13x7";
        QTest::newRow("version 3 without palette: EGA colours") << "planar16-v3-13x7";
        QTest::newRow("8 bits, padded line") << "pal8-padded-13x7";
        QTest::newRow("8 bits, runs across scan lines") << "pal8-runs-across-lines-13x7";
        QTest::newRow("24 bits, padded planes") << "rgb24-padded-13x7";
    }
    void decodesToThePixelsOfItsPng()
    {
        QFETCH(QString, name);
        const QImage expected(fixture(name + ".png"));
        QVERIFY(!expected.isNull());
        const PcxResult result = decodePcx(fixtureBytes(name + ".pcx"));
        QCOMPARE(result.failure, PcxFailure::None);
        QCOMPARE(argb(result.image), argb(expected));
    }

    void malformedFilesFail_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<PcxFailure>("failure");
        const QByteArray rgb = fixtureBytes("rgb24-13x7.pcx");
        const QByteArray vga = fixtureBytes("pal8-13x7.pcx");
        const QByteArray mono = fixtureBytes("mono-13x7.pcx");
        const qsizetype vgaPalette = vga.size() - 769;

        QTest::newRow("empty") << QByteArray() << PcxFailure::TruncatedHeader;
        QTest::newRow("truncated header") << rgb.left(127) << PcxFailure::TruncatedHeader;
        QTest::newRow("PNG signature") << withByte(rgb, 0, char(0x89)) << PcxFailure::NotPcx;
        QTest::newRow("encoding 0") << withByte(rgb, 2, 0) << PcxFailure::UnknownEncoding;
        QTest::newRow("encoding 2") << withByte(rgb, 2, 2) << PcxFailure::UnknownEncoding;
        QTest::newRow("8 bits in 2 planes") << withByte(rgb, 65, 2) << PcxFailure::UnsupportedDepth;
        QTest::newRow("8 bits in 0 planes") << withByte(rgb, 65, 0) << PcxFailure::UnsupportedDepth;
        QTest::newRow("3 bits") << withByte(rgb, 3, 3) << PcxFailure::UnsupportedDepth;
        QTest::newRow("4 bits in 4 planes")
            << withByte(withByte(rgb, 3, 4), 65, 4) << PcxFailure::UnsupportedDepth;
        QTest::newRow("xmax below xmin") << withWord(rgb, 4, 13) << PcxFailure::NoPixels;
        QTest::newRow("ymax below ymin") << withWord(rgb, 6, 7) << PcxFailure::NoPixels;
        QTest::newRow("xmax huge") << withWord(rgb, 8, 0xFFFF) << PcxFailure::TooLarge;
        QTest::newRow("16385 high") << withWord(rgb, 10, 16384) << PcxFailure::TooLarge;
        QTest::newRow("16384 a side, data for 13 x 7")
            << withWord(withWord(withWord(rgb, 8, 16383), 10, 16383), 66, 16384)
            << PcxFailure::DataEndsEarly;
        QTest::newRow("bytesPerLine below the width")
            << withWord(rgb, 66, 12) << PcxFailure::BadLineLength;
        QTest::newRow("bytesPerLine 0") << withWord(rgb, 66, 0) << PcxFailure::BadLineLength;
        QTest::newRow("1 bit, bytesPerLine 1 for 13 pixels")
            << withWord(mono, 66, 1) << PcxFailure::BadLineLength;
        QTest::newRow("truncated data") << rgb.left(200) << PcxFailure::DataEndsEarly;
        QTest::newRow("header only") << rgb.left(128) << PcxFailure::DataEndsEarly;
        QTest::newRow("palette marker missing")
            << withByte(vga, int(vgaPalette), 0x0B) << PcxFailure::MissingPalette;
        QTest::newRow("256 colours, no palette")
            << vga.left(vgaPalette) << PcxFailure::MissingPalette;
        QTest::newRow("256 colours, data short of the palette")
            << vga.left(vgaPalette - 20) + vga.mid(vgaPalette) << PcxFailure::DataEndsEarly;
        QTest::newRow("run marker without its value")
            << header(8, 3, 13, 7, 13) + QByteArray(272, '\x01') + '\xC5'
            << PcxFailure::DataEndsEarly;
        QTest::newRow("only empty runs")
            << header(8, 3, 13, 7, 13) + QByteArray(600, '\xC0') << PcxFailure::DataEndsEarly;
    }
    void malformedFilesFail()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(PcxFailure, failure);
        const PcxResult result = decodePcx(bytes);
        QCOMPARE(result.failure, failure);
        QVERIFY(result.image.isNull());
    }

    void aRunMayCoverSeveralScanLinesAndItsRestIsDropped()
    {
        // 8 x 3 black and white: an empty run, then 5 bytes where 3 are wanted.
        const QByteArray bytes = header(1, 1, 8, 3, 1) + QByteArray("\xC0\x00\xC5\xAA", 4);
        const PcxResult result = decodePcx(bytes);
        QCOMPARE(result.failure, PcxFailure::None);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 8; ++x)
                QCOMPARE(result.image.pixel(x, y), x % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }

    void sixteenThousandThreeHundredEightyFourASideIsRead()
    {
        const int width = pcxMaxSide;
        QByteArray data;
        for (int byte = 0; byte < 3 * width; byte += 63)
            data += QByteArray("\xFF\x07", 2);
        const PcxResult result = decodePcx(header(8, 3, width, 1, width) + data);
        QCOMPARE(result.failure, PcxFailure::None);
        QCOMPARE(result.image.size(), QSize(width, 1));
        QCOMPARE(result.image.pixel(width - 1, 0), qRgb(7, 7, 7));
    }

    void recognisesPcxByContent_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("pcx");
        QTest::newRow("PCX") << fixtureBytes("mono-13x7.pcx") << true;
        QTest::newRow("PNG") << fixtureBytes("mono-13x7.png") << false;
        QTest::newRow("text") << QByteArray("\n\nhello") << false;
        QTest::newRow("too short") << QByteArray("\x0A\x05\x01") << false;
    }
    void recognisesPcxByContent()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, pcx);
        QCOMPARE(looksLikePcx(bytes), pcx);
    }

    // Inputs on which the fuzzer once found a fault: each must now meet its checks.
    void formerFuzzerFindingsDecodeSoundly()
    {
        const QFileInfoList files =
            QDir(fixture("crashes")).entryInfoList({ "crash-*", "timeout-*", "oom-*" });
        QVERIFY(!files.isEmpty());
        for (const QFileInfo &file : files) {
            QFile input(file.filePath());
            QVERIFY(input.open(QIODevice::ReadOnly));
            const QByteArray bytes = input.readAll();
            QVERIFY2(pcxDecodeIsSound(bytes, decodePcx(bytes)), qPrintable(file.fileName()));
        }
    }
};

QTEST_GUILESS_MAIN(TestPcxDecoder)
#include "tst_pcxdecoder.moc"
