/*
 * Wraps libjpeg's C interface in a decompressor and a compressor that work on a QIODevice, and
 * turns the library's error callbacks into C++ exceptions. Library work runs inside runGuarded,
 * which sets the jump target; callbacks note the failure in the ErrorContext, jump back, and
 * throwFailure throws once the library's frames are gone. Decoding goes through readHeader, the
 * options, calcOutputDimensions, start, one readScanline per row and finish; encoding goes through
 * configure, start, writeScanline and finish. decodeIntoGraphic carries out the decoding steps
 * that follow the header.
 */
#include "imaging/formats/JpegGlue.h"

#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"
#include "imaging/PixelGraphic.h"
#include "imaging/formats/CodecProgress.h"
#include "imaging/formats/CodecSupport.h"

#include <QIODevice>

#include <type_traits>
#include <utility>

#include <jerror.h>

namespace quiv::jpeg {

namespace {

const QString Prefix = QStringLiteral("JPG: ");

constexpr std::size_t StreamBufferSize = 4096;

ErrorContext& contextOf(j_common_ptr object) noexcept
{
    // createObject stores this pointer, so the context must stay at the same address as long as
    // the library object lives.
    return *static_cast<ErrorContext*>(object->client_data);
}

// The one frame that the library's errors jump back to. It holds nothing but
// its arguments; step runs the library call.
template <typename Object>
bool runGuarded(ErrorContext& errors, Object* object,
                std::type_identity_t<void (*)(Object*, void*)> step, void* argument) noexcept
{
    // setjmp gives 0 on the direct call and 1 when a callback jumps back. The target is valid only
    // while this frame is active, so each library call sets it anew. Jumping over frames with
    // destructors to run is undefined, which is why the steps hold only plain values.
    if (setjmp(errors.jump) != 0)
        return false;
    step(object, argument);
    return true;
}

[[noreturn]] void throwFailure(ErrorContext& errors)
{
    switch (errors.failure) {
    case Failure::Exception: {
        // Moves the exception out of the context, so that it is not kept alive there after it has
        // been thrown.
        const std::exception_ptr exception = std::exchange(errors.exception, nullptr);
        std::rethrow_exception(exception);
    }
    case Failure::UserCancel:
        throw JpegCodecError(Prefix + lookUpMessage(ImagingMessage::OperationAborted));
    case Failure::LibraryMessage:
    case Failure::None:
        break;
    }
    throw JpegCodecError(Prefix + QString::fromLatin1(errors.message));
}

void recordLibraryMessage(j_common_ptr object) noexcept
{
    ErrorContext& errors = contextOf(object);
    errors.messageCode = object->err->msg_code;
    (*object->err->format_message)(object, errors.message);
    errors.failure = Failure::LibraryMessage;
}

void recordException(ErrorContext& errors) noexcept
{
    errors.exception = std::current_exception();
    errors.failure = Failure::Exception;
}

void exitWithError(j_common_ptr object)
{
    recordLibraryMessage(object);
    std::longjmp(contextOf(object).jump, 1);
}

bool warningProceeds(j_common_ptr object) noexcept
{
    ErrorContext& errors = contextOf(object);
    switch (errors.warningAction) {
    case pgwaIgnore:
        return true;
    case pgwaRaise:
        recordLibraryMessage(object);
        return false;
    case pgwaOKBox:
    case pgwaOKCancelBox:
        break;
    }
    try {
        char text[JMSG_LENGTH_MAX] = {};
        (*object->err->format_message)(object, text);
        const QString caption = QStringLiteral("JPG ") + lookUpMessage(ImagingMessage::Warning);
        if (applyWarningAction(errors.warningAction, caption, QString::fromLatin1(text)))
            return true;
        errors.failure = Failure::UserCancel;
    } catch (...) {
        recordException(errors);
    }
    return false;
}

// Called for the first warning of an image; later ones are only counted.
void outputWarning(j_common_ptr object)
{
    if (!warningProceeds(object))
        std::longjmp(contextOf(object).jump, 1);
}

bool abortRequested(ErrorContext& errors) noexcept
{
    if (!errors.abortSource)
        return false;
    try {
        return errors.abortSource->DoProgress(0, errors.abortMax, errors.abortSender);
    } catch (...) {
        recordException(errors);
        return true;
    }
}

void monitorProgress(j_common_ptr object)
{
    ErrorContext& errors = contextOf(object);
    if (!abortRequested(errors))
        return;
    if (errors.failure != Failure::Exception) {
        object->err->msg_code = JERR_TOO_LITTLE_DATA;
        recordLibraryMessage(object);
    }
    std::longjmp(errors.jump, 1);
}

void installErrorManager(ErrorContext& errors, WarningAction warningAction) noexcept
{
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = exitWithError;
    errors.manager.output_message = outputWarning;
    errors.progress.progress_monitor = monitorProgress;
    errors.warningAction = warningAction;
}

// The library's check of the interface the codec was built for: a wrong release
// or structure size, reported by the object's creation.
bool isLibraryVersionFailure(int messageCode) noexcept
{
    return messageCode == JERR_BAD_LIB_VERSION || messageCode == JERR_BAD_STRUCT_SIZE;
}

[[noreturn]] void throwCreationFailure(ErrorContext& errors)
{
    if (errors.failure == Failure::LibraryMessage && isLibraryVersionFailure(errors.messageCode))
        throw JpegCodecError(Prefix + QStringLiteral("Invalid library version"));
    throwFailure(errors);
}

// Stream transfers never let an exception of the stream reach the library.
inline constexpr qint64 StreamThrew = -2;

qint64 readStream(ErrorContext& errors, QIODevice& stream, JOCTET* buffer) noexcept
{
    try {
        return stream.read(reinterpret_cast<char*>(buffer), StreamBufferSize);
    } catch (...) {
        recordException(errors);
        return StreamThrew;
    }
}

bool writeStream(ErrorContext& errors, QIODevice& stream, const JOCTET* buffer, std::size_t count) noexcept
{
    try {
        return stream.write(reinterpret_cast<const char*>(buffer), static_cast<qint64>(count))
               == static_cast<qint64>(count);
    } catch (...) {
        recordException(errors);
        return false;
    }
}

// Runs one library call; a failure is thrown as the library reported it.
template <typename Object>
void runOrThrow(ErrorContext& errors, Object* object, std::type_identity_t<void (*)(Object*, void*)> step,
                void* argument)
{
    errors.failure = Failure::None;
    if (!runGuarded(errors, object, step, argument))
        throwFailure(errors);
}

// The library's constructor of an object with the interface it is asked for.
template <typename Object>
struct CreateCall {
    void (*create)(Object* object, int libraryVersion, std::size_t structSize);
    int libraryVersion;
    std::size_t structSize;
};

// Creates the library object with its error manager in errors; a failed
// creation destroys the object again and is thrown, a wrong interface as such.
template <typename Object>
void createObject(ErrorContext& errors, Object& object, WarningAction warningAction, CreateCall<Object> call,
                  void (*destroy)(Object* object))
{
    installErrorManager(errors, warningAction);
    object.err = &errors.manager;
    object.client_data = &errors;
    const bool created = runGuarded(
        errors, &object,
        [](Object* created, void* argument) {
            const auto& call = *static_cast<const CreateCall<Object>*>(argument);
            call.create(created, call.libraryVersion, call.structSize);
        },
        &call);
    if (!created) {
        destroy(&object);
        throwCreationFailure(errors);
    }
}

} // namespace

// The stdio-style source over the stream: 4096-byte reads; an empty stream is
// an error, the end of a cut-off stream a warning followed by a made-up EOI.
struct Decompressor::Source {
    jpeg_source_mgr manager{};
    QIODevice* stream = nullptr;
    bool startOfFile = true;
    JOCTET buffer[StreamBufferSize] = {};

    static Source& of(j_decompress_ptr info) noexcept { return *reinterpret_cast<Source*>(info->src); }

    static void init(j_decompress_ptr info) { of(info).startOfFile = true; }

    static boolean fill(j_decompress_ptr info)
    {
        Source& source = of(info);
        ErrorContext& errors = contextOf(reinterpret_cast<j_common_ptr>(info));
        qint64 count = readStream(errors, *source.stream, source.buffer);
        if (count == StreamThrew)
            std::longjmp(errors.jump, 1);
        if (count < 0)
            ERREXIT(info, JERR_FILE_READ);
        if (count == 0) {
            if (source.startOfFile)
                ERREXIT(info, JERR_INPUT_EMPTY);
            WARNMS(info, JWRN_JPEG_EOF);
            source.buffer[0] = 0xFF;
            source.buffer[1] = JPEG_EOI;
            count = 2;
        }
        source.manager.next_input_byte = source.buffer;
        source.manager.bytes_in_buffer = static_cast<std::size_t>(count);
        source.startOfFile = false;
        return TRUE;
    }

    static void skip(j_decompress_ptr info, long count)
    {
        if (count <= 0)
            return;
        jpeg_source_mgr& manager = *info->src;
        while (count > static_cast<long>(manager.bytes_in_buffer)) {
            count -= static_cast<long>(manager.bytes_in_buffer);
            (*manager.fill_input_buffer)(info);
        }
        manager.next_input_byte += count;
        manager.bytes_in_buffer -= static_cast<std::size_t>(count);
    }

    static void term(j_decompress_ptr) {}
};

Decompressor::Decompressor(QIODevice& stream, WarningAction warningAction, int libraryVersion,
                           std::size_t structSize)
    : source_(std::make_unique<Source>())
{
    createObject(errors_, info_, warningAction, {jpeg_CreateDecompress, libraryVersion, structSize},
                 jpeg_destroy_decompress);
    source_->stream = &stream;
    source_->manager.init_source = Source::init;
    source_->manager.fill_input_buffer = Source::fill;
    source_->manager.skip_input_data = Source::skip;
    source_->manager.resync_to_restart = jpeg_resync_to_restart;
    source_->manager.term_source = Source::term;
    info_.src = &source_->manager;
}

Decompressor::~Decompressor()
{
    jpeg_destroy_decompress(&info_);
}

void Decompressor::run(Step step, void* argument)
{
    runOrThrow(errors_, &info_, step, argument);
}

void Decompressor::readHeader()
{
    run([](j_decompress_ptr info, void*) { jpeg_read_header(info, TRUE); });
}

std::int64_t Decompressor::bytesLeft() const
{
    const std::int64_t unread = streamBytesLeft(*source_->stream);
    return unread < 0 ? -1 : unread + static_cast<std::int64_t>(source_->manager.bytes_in_buffer);
}

void Decompressor::calcOutputDimensions()
{
    run([](j_decompress_ptr info, void*) { jpeg_calc_output_dimensions(info); });
}

void Decompressor::start(const PixelGraphic& progressImage, const void* sender, int progressMax)
{
    errors_.abortSource = &progressImage;
    errors_.abortSender = sender;
    errors_.abortMax = progressMax;
    info_.progress = &errors_.progress;
    struct Detach {
        ErrorContext& errors;
        ~Detach() { errors.abortSource = nullptr; }
    } detach{errors_};
    run([](j_decompress_ptr info, void*) { jpeg_start_decompress(info); });
}

void Decompressor::readScanline(std::uint8_t* row)
{
    run([](j_decompress_ptr info, void* argument) {
        JSAMPROW rows[1] = {static_cast<JSAMPROW>(argument)};
        jpeg_read_scanlines(info, rows, 1);
    },
        row);
}

void Decompressor::finish()
{
    run([](j_decompress_ptr info, void*) { jpeg_finish_decompress(info); });
}

// The stdio-style destination over the stream: 4096-byte writes; a short write
// is the library's write error.
struct Compressor::Destination {
    jpeg_destination_mgr manager{};
    QIODevice* stream = nullptr;
    JOCTET buffer[StreamBufferSize] = {};

    static Destination& of(j_compress_ptr info) noexcept
    {
        return *reinterpret_cast<Destination*>(info->dest);
    }

    static void init(j_compress_ptr info)
    {
        Destination& destination = of(info);
        destination.manager.next_output_byte = destination.buffer;
        destination.manager.free_in_buffer = StreamBufferSize;
    }

    static void write(j_compress_ptr info, std::size_t count)
    {
        ErrorContext& errors = contextOf(reinterpret_cast<j_common_ptr>(info));
        if (writeStream(errors, *of(info).stream, of(info).buffer, count))
            return;
        if (errors.failure == Failure::Exception)
            std::longjmp(errors.jump, 1);
        ERREXIT(info, JERR_FILE_WRITE);
    }

    static boolean empty(j_compress_ptr info)
    {
        write(info, StreamBufferSize);
        init(info);
        return TRUE;
    }

    static void term(j_compress_ptr info)
    {
        const std::size_t count = StreamBufferSize - of(info).manager.free_in_buffer;
        if (count > 0)
            write(info, count);
    }
};

Compressor::Compressor(QIODevice& stream, WarningAction warningAction, int libraryVersion,
                       std::size_t structSize)
    : destination_(std::make_unique<Destination>())
{
    createObject(errors_, info_, warningAction, {jpeg_CreateCompress, libraryVersion, structSize},
                 jpeg_destroy_compress);
    destination_->stream = &stream;
    destination_->manager.init_destination = Destination::init;
    destination_->manager.empty_output_buffer = Destination::empty;
    destination_->manager.term_destination = Destination::term;
    info_.dest = &destination_->manager;
}

Compressor::~Compressor()
{
    jpeg_destroy_compress(&info_);
}

void Compressor::run(Step step, void* argument)
{
    runOrThrow(errors_, &info_, step, argument);
}

void Compressor::configure(const Settings& settings)
{
    Settings copy = settings;
    run([](j_compress_ptr info, void* argument) {
        const auto& wanted = *static_cast<const Settings*>(argument);
        info->image_width = static_cast<JDIMENSION>(wanted.width);
        info->image_height = static_cast<JDIMENSION>(wanted.height);
        info->input_components = wanted.grey ? 1 : 3;
        info->in_color_space = wanted.grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
        jpeg_set_defaults(info);
        if (wanted.progressive)
            jpeg_simple_progression(info);
        jpeg_set_quality(info, wanted.quality, TRUE);
        info->dct_method = wanted.dctMethod;
    },
        &copy);
}

void Compressor::start()
{
    run([](j_compress_ptr info, void*) { jpeg_start_compress(info, TRUE); });
}

void Compressor::writeScanline(const std::uint8_t* row)
{
    // The library only reads the rows it is given.
    run([](j_compress_ptr info, void* argument) {
        JSAMPROW rows[1] = {static_cast<JSAMPROW>(argument)};
        jpeg_write_scanlines(info, rows, 1);
    },
        const_cast<std::uint8_t*>(row));
}

void Compressor::finish()
{
    run([](j_compress_ptr info, void*) { jpeg_finish_compress(info); });
}

namespace {

// The entropy-coded data of the frame at the densest coding: Huffman codes of
// at least one bit for each block's DC difference and one for its end of
// block (a progressive file's first DC scan alone codes each block), or the
// arithmetic coder's at least 1/32768 bit for each of those two decisions.
std::int64_t leastEntropyCodedBytes(const jpeg_decompress_struct& info)
{
    std::int64_t blocks = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& component = info.comp_info[c];
        blocks += std::int64_t{component.width_in_blocks} * component.height_in_blocks;
    }
    const std::int64_t blocksPerByte = info.arith_code ? 8 * 32768 / 2 : info.progressive_mode ? 8 : 8 / 2;
    return leastCodedBytes(blocks, blocksPerByte);
}

} // namespace

void decodeIntoGraphic(Decompressor& decompressor, PixelGraphic& graphic, const void* sender)
{
    jpeg_decompress_struct& info = decompressor.info();
    checkDataCanFillImage(decompressor.bytesLeft(), leastEntropyCodedBytes(info), [] {
        throw JpegCodecError(Prefix + lookUpMessage(ImagingMessage::UnexpectedEndOfFile));
    });
    if (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB)
        info.out_color_space = JCS_EXT_BGR;
    decompressor.calcOutputDimensions();
    ColorResolution resolution = ColorResolution::Bits24;
    switch (info.output_components) {
    case 1:
        graphic.SetPaletteIdent(pGray256);
        resolution = ColorResolution::Bits8;
        break;
    case 3:
        break;
    default:
        throw JpegCodecError(Prefix + lookUpMessage(ImagingMessage::NotSupportedSubformat));
    }
    graphic.SetSize(info.output_width, info.output_height, resolution);
    const int height = static_cast<int>(info.output_height);

    runWithProgress(graphic, sender, [&] {
        decompressor.start(graphic, sender, height);
        while (info.output_scanline < info.output_height) {
            decompressor.readScanline(graphic.ScanLine(static_cast<int>(info.output_scanline)));
            if (graphic.DoProgress(static_cast<int>(info.output_scanline), height, sender))
                break;
        }
    });
    decompressor.finish();
}

} // namespace quiv::jpeg
