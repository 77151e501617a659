#pragma once

#include "imaging/ImagingWarnings.h"

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio> // jpeglib.h expects FILE and size_t to be declared
#include <exception>
#include <memory>

#include <jpeglib.h>

class QIODevice;

namespace quiv {
class PixelGraphic;
}

// The glue between libjpeg and the image library: the error manager, the stream
// source and destination, and the guarded calls. libjpeg reports errors by
// calling back into the error manager, which cannot return; the manager records
// what happened and jumps back to the one guarded frame of the call, and the
// C++ side then throws "JPG: " + the library's text. No exception ever passes
// through the library.
namespace quiv::jpeg {

// What went wrong inside one guarded library call.
enum class Failure : std::uint8_t { None, LibraryMessage, UserCancel, Exception };

// The error manager of one libjpeg object; reached from the library through the
// object's client_data. Everything the callbacks touch lives here, outside the
// guarded frame.
struct ErrorContext {
    jpeg_error_mgr manager{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    WarningAction warningAction = pgwaRaise;
    Failure failure = Failure::None;
    int messageCode = 0;
    char message[JMSG_LENGTH_MAX] = {};
    std::exception_ptr exception;
    // While a multi-scan file is read in before its first row, the image whose
    // progress handler may abort the decode.
    const PixelGraphic* abortSource = nullptr;
    const void* abortSender = nullptr;
    int abortMax = 0;
};

// One libjpeg decompression object reading from a stream. The object is
// destroyed with this, however the decode ends.
class Decompressor {
public:
    // Raises "JPG: Invalid library version" when the linked library has another
    // interface than the one given (by default the one the codec was built for).
    Decompressor(QIODevice& stream, WarningAction warningAction,
                 int libraryVersion = JPEG_LIB_VERSION,
                 std::size_t structSize = sizeof(jpeg_decompress_struct));
    ~Decompressor();
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    jpeg_decompress_struct& info() noexcept { return info_; }

    // The header up to the first scan; a stream without an image fails.
    void readHeader();
    // Bytes of the stream that the decoder has not taken yet, buffered or
    // still in the stream; -1 for a sequential stream.
    std::int64_t bytesLeft() const;
    void calcOutputDimensions();
    // Starts the decode. While a multi-scan file is read in, the image's
    // progress handler is asked (Step 0) whether to abort; an abort fails with
    // the library's error for too few scanlines.
    void start(const PixelGraphic& progressImage, const void* sender, int progressMax);
    void readScanline(std::uint8_t* row);
    void finish();

private:
    struct Source;
    using Step = void (*)(j_decompress_ptr info, void* argument);
    void run(Step step, void* argument = nullptr);

    ErrorContext errors_;
    jpeg_decompress_struct info_{};
    std::unique_ptr<Source> source_;
};

// One libjpeg compression object writing to a stream.
class Compressor {
public:
    Compressor(QIODevice& stream, WarningAction warningAction,
               int libraryVersion = JPEG_LIB_VERSION,
               std::size_t structSize = sizeof(jpeg_compress_struct));
    ~Compressor();
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    struct Settings {
        int width = 0;
        int height = 0;
        bool grey = false; // one grey component, else blue, green, red
        bool progressive = false;
        int quality = 75;
        J_DCT_METHOD dctMethod = JDCT_ISLOW;
    };
    void configure(const Settings& settings);
    // Starts the compression with all tables written.
    void start();
    void writeScanline(const std::uint8_t* row);
    void finish();

private:
    struct Destination;
    using Step = void (*)(j_compress_ptr info, void* argument);
    void run(Step step, void* argument = nullptr);

    ErrorContext errors_;
    jpeg_compress_struct info_{};
    std::unique_ptr<Destination> destination_;
};

// Decodes the image whose header was read and whose decoding parameters are set
// into graphic, row by row straight into its pixel memory: one output component
// gives an 8-bit image with the 256-grey palette, three a 24-bit image in blue,
// green, red order; anything else (CMYK, YCCK) is refused as a subformat the
// library does not support. Progress events go to the graphic with sender; an
// abort ends with the library's error for too few scanlines, and the rows read
// so far stay in the image.
void decodeIntoGraphic(Decompressor& decompressor, PixelGraphic& graphic, const void* sender);

} // namespace quiv::jpeg
