#pragma once

#include <QByteArrayView>
#include <QImage>

class QIODevice;

namespace lumadash {

// Why a PCX picture could not be decoded.
enum class PcxFailure {
    None,
    TruncatedHeader,  // fewer than the 128 bytes of the header
    NotPcx,           // the first byte is not the PCX manufacturer byte 10
    UnknownEncoding,  // the encoding byte is not 1 (run-length)
    UnsupportedDepth, // a bits-per-pixel and planes combination that is not read
    NoPixels,         // xmax below xmin or ymax below ymin
    TooLarge,         // more than pcxMaxSide pixels a side
    BadLineLength,    // bytesPerLine too short for the width
    DataEndsEarly,    // the run-length data stops before the last scan line
    MissingPalette,   // a 256-colour picture without its palette at the end of the file
    OutOfMemory,      // the picture could not be allocated
    ReadFailed,       // the device would not give its bytes
};

struct PcxResult
{
    QImage image; // null on failure
    PcxFailure failure = PcxFailure::None;

    bool ok() const { return failure == PcxFailure::None; }
};

// The largest width and height read: a picture of 4096 x 4096 takes 64 MB as 32-bit pixels.
inline constexpr int pcxMaxSide = 4096;

// True when data starts like a PCX header (manufacturer 10, run-length encoding, 1, 2, 4 or 8
// bits per pixel), so that a reader can choose the decoder by content rather than by name.
bool looksLikePcx(QByteArrayView data);

// Decodes a PCX picture of these kinds:
//   1 bit x 1 plane      black (0) and white (1)
//   1 bit x 2, 3, 4 planes, 2 bits x 1 plane, 4 bits x 1 plane
//                        indexed colours from the header's 16-colour palette; a version 3 file
//                        has none, the default 16-colour EGA palette stands in
//   8 bits x 1 plane     indexed colours from the 256-colour palette after the 0x0C byte that
//                        lies 769 bytes before the end of the file
//   8 bits x 3 planes    red, green, blue
//   8 bits x 4 planes    red, green, blue, alpha
// Every picture comes back in the 32-bit pixels it is drawn with: Format_ARGB32 for the one with
// alpha, Format_RGB32 for all others, the colours of an indexed one looked up while decoding.
//
// The run-length data of all scan lines is read as one stream, so a run may go on into the next
// scan line (some encoders write that); the part of a run past the last scan line is dropped.
// Bytes of a scan line beyond the width (bytesPerLine padding) are skipped.
// Nothing is allocated before the header is checked and the data is known to be long enough to
// fill the picture, so a header that lies about the size fails without a large allocation; an
// allocation that fails is OutOfMemory; a failed decode never reads outside data.
[[nodiscard]] PcxResult decodePcx(QByteArrayView data);

// The same from an open random-access device (a file), from its start to its end: the header
// first, then the data in pieces of a fixed size, so that what is held besides the picture does
// not grow with the file. A device that fails to read gives ReadFailed or DataEndsEarly.
[[nodiscard]] PcxResult decodePcx(QIODevice &device);

} // namespace lumadash
