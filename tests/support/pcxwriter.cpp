#include "support/pcxwriter.h"

namespace lumadash::test {

namespace {

void appendInt16(QByteArray &bytes, int value)
{
    bytes.append(char(value & 0xff));
    bytes.append(char((value >> 8) & 0xff));
}

// Run-length encodes one scan line plane: a run or a byte with both top bits set is written as
// 0xC0 | count and the byte; any other byte alone.
void appendEncoded(QByteArray &bytes, const QByteArray &line)
{
    for (qsizetype i = 0; i < line.size();) {
        qsizetype run = 1;
        while (i + run < line.size() && run < 63 && line[i + run] == line[i])
            ++run;
        const auto value = quint8(line[i]);
        if (run > 1 || value >= 0xc0)
            bytes.append(char(0xc0 | run));
        bytes.append(char(value));
        i += run;
    }
}

} // namespace

QByteArray pcxOf(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int bytesPerLine = (image.width() + 1) / 2 * 2;
    QByteArray bytes;
    bytes.append(char(10)); // manufacturer
    bytes.append(char(5));  // version
    bytes.append(char(1));  // run-length encoding
    bytes.append(char(8));  // bits per pixel and plane
    appendInt16(bytes, 0);
    appendInt16(bytes, 0);
    appendInt16(bytes, image.width() - 1);
    appendInt16(bytes, image.height() - 1);
    appendInt16(bytes, 96);
    appendInt16(bytes, 96);
    bytes.append(QByteArray(48, '\0')); // 16-colour palette, unused
    bytes.append(char(0));
    bytes.append(char(3)); // planes
    appendInt16(bytes, bytesPerLine);
    appendInt16(bytes, 1); // colour
    appendInt16(bytes, 0);
    appendInt16(bytes, 0);
    bytes.append(QByteArray(54, '\0'));
    Q_ASSERT(bytes.size() == 128);

    for (int y = 0; y < image.height(); ++y) {
        for (int plane = 0; plane < 3; ++plane) {
            QByteArray line(bytesPerLine, '\0');
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                line[x] = char(plane == 0 ? qRed(pixel) : plane == 1 ? qGreen(pixel) : qBlue(pixel));
            }
            appendEncoded(bytes, line);
        }
    }
    return bytes;
}

QImage patternPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 1 + (x / 256) * 16 + (y / 256) * 64 + (x + y) % 8));
    }
    // Runs too, so that the encoder's and the decoder's run-length paths are taken.
    for (int y = height / 2; y < height / 2 + 3 && y < height; ++y) {
        for (int x = 0; x < width / 3; ++x)
            image.setPixel(x, y, qRgb(200, 201, 202));
    }
    return image;
}

} // namespace lumadash::test
