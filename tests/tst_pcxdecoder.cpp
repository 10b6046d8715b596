/*
 * Checks the PCX decoder against fixture pictures, damaged headers and data, and byte streams
 * built in place. The bytes come from fixture files, often altered by withByte and withWord, or
 * from header() followed by hand-made run-length data. They go to decodePcx in memory and, for the
 * good fixtures, the malformed input and the runs at piece borders, also through decodeFromDevice,
 * so that both ways in must give the same outcome. Qt Test runs a test slot once for each row that
 * its _data slot adds. The tests share no state, so their order does not matter.
 */
#include "formats/pcxdecoder.h"
#include "support/pcxfixtures.h"

#include "../fuzz/pcxinvariants.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QtEndian>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// The macro has to be a string literal, since it is joined with "/pcx/" at compile time inside
// QStringLiteral.
QString fixture(const QString &name)
{
    return QStringLiteral(LUMADASH_TESTDATA_DIR "/pcx/") + name;
}

// A 128-byte version 5 header of a run-length picture.
QByteArray header(int bitsPerPixel, int planes, int width, int height, int bytesPerLine)
{
    // Whatever is not set below stays 0, including xmin and ymin at offsets 4 and 6, so the
    // picture starts at (0, 0).
    QByteArray bytes(128, '\0');
    auto *data = reinterpret_cast<uchar *>(bytes.data());
    data[0] = 10;
    data[1] = 5;
    data[2] = 1;
    data[3] = uchar(bitsPerPixel);
    // The header stores the last column and row, not the size: a width of 13 becomes xmax 12, and
    // 4096 becomes 4095. A size of 0 would wrap to 65535, so callers pass at least 1.
    qToLittleEndian<quint16>(quint16(width - 1), data + 8);
    qToLittleEndian<quint16>(quint16(height - 1), data + 10);
    data[65] = uchar(planes);
    // This is the length of one plane's line, not of all planes together: 13 for 13 pixels of 24
    // bits in 3 planes, not 39.
    qToLittleEndian<quint16>(quint16(bytesPerLine), data + 66);
    return bytes;
}

// The array is taken by value, so the caller's bytes stay as they are and one fixture can serve
// many rows. Two bytes are written at offset without a range check, so offset + 1 must lie inside
// the array.
QByteArray withWord(QByteArray bytes, int offset, quint16 value)
{
    qToLittleEndian<quint16>(value, bytes.data() + offset);
    return bytes;
}

// Works on its own copy like withWord, so calls can be nested to change several header fields at
// once.
QByteArray withByte(QByteArray bytes, int offset, char value)
{
    bytes[offset] = value;
    return bytes;
}

// The same bytes decoded as a file is: read from a device a piece at a time.
PcxResult decodeFromDevice(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    // QVERIFY cannot be used here because it returns without a value, so a failure ends the
    // program instead.
    if (!buffer.open(QIODevice::ReadOnly))
        qFatal("cannot open a buffer");
    return decodePcx(buffer);
}

} // namespace

// Only private slots are run as tests. A slot whose name ends in _data fills the table for the
// slot named before that ending.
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
        // QImage reports a file it cannot load only by being null, so this tells a missing PNG
        // from a wrong decoding.
        QVERIFY(!expected.isNull());
        const QByteArray bytes = pcxFixtureBytes(name + ".pcx");
        // Both results are computed before the first pass of the loop: first the one from memory,
        // then the one from the device.
        for (const PcxResult &result : {decodePcx(bytes), decodeFromDevice(bytes)}) {
            QCOMPARE(result.failure, PcxFailure::None);
            // Indexed pictures too come in the 32-bit pixels they are drawn with.
            QCOMPARE(result.image.format(), name.startsWith("rgba") ? QImage::Format_ARGB32
                                                                    : QImage::Format_RGB32);
            QCOMPARE(pixelsOf(result.image), pixelsOf(expected));
        }
    }

    void malformedFilesFail_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<PcxFailure>("failure");
        const QByteArray rgb = pcxFixtureBytes("rgb24-13x7.pcx");
        const QByteArray vga = pcxFixtureBytes("pal8-13x7.pcx");
        const QByteArray mono = pcxFixtureBytes("mono-13x7.pcx");
        // The 256-colour palette ends the file: one marker byte and 256 times 3 colour bytes, 769
        // in all. This is the offset of the marker.
        const qsizetype vgaPalette = vga.size() - 769;

        QTest::newRow("empty") << QByteArray() << PcxFailure::TruncatedHeader;
        // One byte less than the 128-byte header.
        QTest::newRow("truncated header") << rgb.left(127) << PcxFailure::TruncatedHeader;
        QTest::newRow("PNG signature") << withByte(rgb, 0, char(0x89)) << PcxFailure::NotPcx;
        QTest::newRow("encoding 0") << withByte(rgb, 2, 0) << PcxFailure::UnknownEncoding;
        QTest::newRow("encoding 2") << withByte(rgb, 2, 2) << PcxFailure::UnknownEncoding;
        QTest::newRow("8 bits in 2 planes") << withByte(rgb, 65, 2) << PcxFailure::UnsupportedDepth;
        QTest::newRow("8 bits in 0 planes") << withByte(rgb, 65, 0) << PcxFailure::UnsupportedDepth;
        QTest::newRow("3 bits") << withByte(rgb, 3, 3) << PcxFailure::UnsupportedDepth;
        QTest::newRow("4 bits in 4 planes")
            << withByte(withByte(rgb, 3, 4), 65, 4) << PcxFailure::UnsupportedDepth;
        // The fixture's last column is 12, so an xmin of 13 leaves no column; below, a ymin of 7
        // does the same to its last row 6.
        QTest::newRow("xmax below xmin") << withWord(rgb, 4, 13) << PcxFailure::NoPixels;
        QTest::newRow("ymax below ymin") << withWord(rgb, 6, 7) << PcxFailure::NoPixels;
        // The width is 65535 - 0 + 1 = 65536, which no longer fits in 16 bits: cut to that size it
        // would become 0.
        QTest::newRow("xmax huge") << withWord(rgb, 8, 0xFFFF) << PcxFailure::TooLarge;
        QTest::newRow("4097 wide") << withWord(rgb, 8, 4096) << PcxFailure::TooLarge;
        QTest::newRow("4097 high") << withWord(rgb, 10, 4096) << PcxFailure::TooLarge;
        // xmax 4097 alone would mean 4098 columns; less the one skipped by xmin 1 it is 4097, so
        // the limit applies to the width and not to xmax.
        QTest::newRow("4097 wide from xmin 1")
            << withWord(withWord(rgb, 4, 1), 8, 4097) << PcxFailure::TooLarge;
        // The size is just within the limit and the line length fits it, so the failure has to
        // come from the data running out.
        QTest::newRow("4096 a side, data for 13 x 7")
            << withWord(withWord(withWord(rgb, 8, 4095), 10, 4095), 66, 4096)
            << PcxFailure::DataEndsEarly;
        QTest::newRow("bytesPerLine below the width")
            << withWord(rgb, 66, 12) << PcxFailure::BadLineLength;
        QTest::newRow("bytesPerLine 0") << withWord(rgb, 66, 0) << PcxFailure::BadLineLength;
        // 13 pixels of 1 bit need 2 bytes, so one byte per line is too short although it is not 0.
        QTest::newRow("1 bit, bytesPerLine 1 for 13 pixels")
            << withWord(mono, 66, 1) << PcxFailure::BadLineLength;
        QTest::newRow("truncated data") << rgb.left(200) << PcxFailure::DataEndsEarly;
        QTest::newRow("header only") << rgb.left(128) << PcxFailure::DataEndsEarly;
        QTest::newRow("palette marker missing")
            << withByte(vga, int(vgaPalette), 0x0B) << PcxFailure::MissingPalette;
        QTest::newRow("256 colours, no palette")
            << vga.left(vgaPalette) << PcxFailure::MissingPalette;
        // The last 20 bytes of pixel data are cut out while the palette stays whole at the end.
        // Palette bytes must not be used to fill the missing pixels.
        QTest::newRow("256 colours, data short of the palette")
            << vga.left(vgaPalette - 20) + vga.mid(vgaPalette) << PcxFailure::DataEndsEarly;
        // The picture wants 13 * 3 * 7 = 273 bytes. After 272 single ones the marker 0xC5
        // announces five more, but the data end before their value.
        QTest::newRow("run marker without its value")
            << header(8, 3, 13, 7, 13) + QByteArray(272, '\x01') + '\xC5'
            << PcxFailure::DataEndsEarly;
        // 0xC0 is a run of length 0 and takes the next byte as its value, so the 600 bytes make
        // 300 runs that give no pixel. The decoder has to stop at the end of the data.
        QTest::newRow("only empty runs")
            << header(8, 3, 13, 7, 13) + QByteArray(600, '\xC0') << PcxFailure::DataEndsEarly;
    }
    void malformedFilesFail()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(PcxFailure, failure);
        for (const PcxResult &result : {decodePcx(bytes), decodeFromDevice(bytes)}) {
            QCOMPARE(result.failure, failure);
            QVERIFY(result.image.isNull());
        }
    }

    void aDeviceThatCannotBeReadFails()
    {
        // The buffer is never opened, so reading fails outright. That is a different outcome from
        // the empty input above, which reads well and gives TruncatedHeader.
        QBuffer closed;
        QCOMPARE(decodePcx(closed).failure, PcxFailure::ReadFailed);
    }

    // The device is read in pieces of 64 KiB after the header: a run whose marker ends one
    // piece takes its value from the next.
    void runsAcrossThePiecesOfAFileAreRead_data()
    {
        QTest::addColumn<int>("runAt"); // offset of a run marker in the data
        QTest::newRow("run ends the first piece") << 65534;
        QTest::newRow("marker ends the first piece") << 65535;
        QTest::newRow("run starts the second piece") << 65536;
        QTest::newRow("marker ends the second piece") << 2 * 65536 - 1;
    }
    void runsAcrossThePiecesOfAFileAreRead()
    {
        QFETCH(int, runAt);
        // 256 x 1024, 8 bits: singles 1, 2, 3, ... below 0xC0, one run of 9 bytes of 0xEE.
        const int width = 256;
        const int height = 1024;
        QByteArray data;
        QByteArray pixels;
        for (int i = 0; pixels.size() < width * height; ++i) {
            // Until here each byte gave one pixel, so the marker 0xC9 (0xC0 + 9) lands exactly at
            // runAt. Two bytes are added, which takes the size past runAt, so this happens once.
            if (data.size() == runAt) {
                data += "\xC9\xEE";
                pixels += QByteArray(9, '\xEE');
                continue;
            }
            // The values go from 1 to 0xB0. From 0xC0 on, a byte would be read as a run marker
            // instead of a pixel.
            data += char(1 + i % 0xB0);
            pixels += char(1 + i % 0xB0);
        }
        pixels.truncate(width * height);
        QByteArray palette(769, '\0');
        palette[0] = 0x0C;
        for (int i = 0; i < 256; ++i) {
            // Index i gets the colour (i, 255 - i, i / 2), so each index has its own. The run's
            // 0xEE, 238, must come out as (238, 17, 119).
            palette[1 + 3 * i] = char(i);
            palette[2 + 3 * i] = char(255 - i);
            palette[3 + 3 * i] = char(i / 2);
        }
        const QByteArray bytes = header(8, 1, width, height, width) + data + palette;
        const PcxResult inMemory = decodePcx(bytes);
        const PcxResult fromDevice = decodeFromDevice(bytes);
        QCOMPARE(inMemory.failure, PcxFailure::None);
        QCOMPARE(fromDevice.failure, PcxFailure::None);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Without the cast, 0xEE would be negative where char is signed and give the wrong
                // expected colour.
                const int i = uchar(pixels[y * width + x]);
                const QRgb expected = qRgb(i, 255 - i, i / 2);
                if (inMemory.image.pixel(x, y) != expected || fromDevice.image.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
            }
        }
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

    void fourThousandNinetySixASideIsRead_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("4096 wide") << 4096 << 1;
        QTest::newRow("4096 high") << 1 << 4096;
        QTest::newRow("4096 x 4096") << 4096 << 4096;
    }
    void fourThousandNinetySixASideIsRead()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        // Each scan line: red 7, green 7, blue 7, in runs of 63 and one of what is left.
        QByteArray line;
        // The runs start anew for each plane. For 4096 pixels that is 65 runs of 63, which make
        // 4095, and one run of 1.
        for (int plane = 0; plane < 3; ++plane) {
            for (int left = width; left > 0; left -= 63)
                line += char(0xC0 | std::min(left, 63)) + QByteArray("\x07", 1);
        }
        const PcxResult result = decodePcx(header(8, 3, width, height, width) + line.repeated(height));
        QCOMPARE(result.failure, PcxFailure::None);
        QCOMPARE(result.image.size(), QSize(width, height));
        QCOMPARE(result.image.pixel(width - 1, height - 1), qRgb(7, 7, 7));
        QCOMPARE(result.image.pixel(0, 0), qRgb(7, 7, 7));
    }

    void recognisesPcxByContent_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("pcx");
        QTest::newRow("PCX") << pcxFixtureBytes("mono-13x7.pcx") << true;
        QTest::newRow("PNG") << pcxFixtureBytes("mono-13x7.png") << false;
        // A line feed is byte 10, the same as the first byte of a PCX, so that byte alone must not
        // decide.
        QTest::newRow("text") << QByteArray("\n\nhello") << false;
        // These three bytes are how a PCX starts, but they are too few to be taken for one.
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
        // A wrong directory would give an empty list, and the loop would then pass without
        // checking anything.
        QVERIFY(!files.isEmpty());
        for (const QFileInfo &file : files) {
            QFile input(file.filePath());
            QVERIFY(input.open(QIODevice::ReadOnly));
            const QByteArray bytes = input.readAll();
            QVERIFY2(pcxDecodeIsSound(bytes, decodePcx(bytes)), qPrintable(file.fileName()));
        }
    }
};

// Makes no GUI application; QImage works without one.
QTEST_GUILESS_MAIN(TestPcxDecoder)
#include "tst_pcxdecoder.moc"
