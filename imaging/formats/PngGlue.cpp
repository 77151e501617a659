/*
 * Connects libpng, which reports errors by long jumps, with a QIODevice and C++ exceptions.
 * Session::run executes a step under a jump target; a callback that fails notes the reason in the
 * shared CallbackContext and jumps back, and run then throws the matching exception. The work that
 * can throw or that holds objects with destructors sits in helpers that return a result, and their
 * callers do the jumping. Exceptions therefore do not pass through libpng's C frames, and jumps do
 * not skip destructors.
 */
#include "imaging/formats/PngGlue.h"

#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"

#include <QIODevice>

#include <cstring>
#include <utility>

#include <zlib.h>

namespace quiv::png {

namespace {

const QString Prefix = QStringLiteral("PNG: ");

// The error pointer is the context that the Session constructor handed over when it created the
// structure.
CallbackContext& contextOf(png_const_structrp png) noexcept
{
    return *static_cast<CallbackContext*>(png_get_error_ptr(png));
}

// Copies into the fixed buffer without allocating and cuts longer text, keeping one byte for the
// terminating zero.
void recordText(CallbackContext& context, const char* text) noexcept
{
    const std::size_t length = std::min(std::strlen(text), context.message.size() - 1);
    std::memcpy(context.message.data(), text, length);
    context.message[length] = '\0';
    context.failure = Failure::LibraryMessage;
}

// To be called from a catch block, where current_exception yields the exception being handled.
void recordException(CallbackContext& context) noexcept
{
    context.exception = std::current_exception();
    context.failure = Failure::Exception;
}

[[noreturn]] void throwFailure(CallbackContext& context)
{
    switch (context.failure) {
    case Failure::Exception: {
        // Moved out first, so that the context does not keep the exception alive after it has been
        // thrown.
        const std::exception_ptr exception = std::exchange(context.exception, nullptr);
        std::rethrow_exception(exception);
    }
    case Failure::UserCancel:
        throw PngCodecError(Prefix + lookUpMessage(ImagingMessage::OperationAborted));
    case Failure::LibraryMessage:
    case Failure::None:
        break;
    }
    throw PngCodecError(Prefix + QString::fromLatin1(context.message.data()));
}

// The one frame that libpng's errors jump back to; it holds nothing but its
// arguments.
bool runGuarded(png_structp png, png_infop info, Session::Step step, void* argument) noexcept
{
    // The direct call returns 0 and goes on to the step; a png_longjmp comes back here with
    // another value. The target dies with this frame, so libpng calls that may fail belong inside
    // a step.
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    step(png, info, argument);
    return true;
}

// libpng requires that an error handler does not return; the jump ends in runGuarded.
void raiseError(png_structp png, png_const_charp message)
{
    recordText(contextOf(png), message);
    png_longjmp(png, 1);
}

// Answers with a bool instead of jumping itself, so that the strings made here are destroyed
// before raiseWarning jumps.
bool warningProceeds(CallbackContext& context, png_const_charp message) noexcept
{
    switch (context.warningAction) {
    case pgwaIgnore:
        return true;
    case pgwaRaise:
        recordText(context, message);
        return false;
    case pgwaOKBox:
    case pgwaOKCancelBox:
        break;
    }
    try {
        const QString caption = QStringLiteral("PNG ") + lookUpMessage(ImagingMessage::Warning);
        if (applyWarningAction(context.warningAction, caption, QString::fromLatin1(message)))
            return true;
        // The warning was turned down, which throwFailure reports as an aborted operation.
        context.failure = Failure::UserCancel;
    } catch (...) {
        recordException(context);
    }
    return false;
}

void raiseWarning(png_structp png, png_const_charp message)
{
    if (!warningProceeds(contextOf(png), message))
        png_longjmp(png, 1);
}

// Threw means that the exception is already in the context; Short leaves it to the caller to
// record a reason.
enum class Transfer : std::uint8_t { Complete, Short, Threw };

Transfer readExactly(CallbackContext& context, png_bytep data, std::size_t length) noexcept
{
    try {
        // A pipe may hand over less than asked for before its end.
        const auto wanted = static_cast<qint64>(length);
        qint64 got = 0;
        while (got < wanted) {
            // Continues behind what has arrived: if 8 bytes are wanted and 3 come, the next call
            // asks for 5 at offset 3. Both 0 and an error end the loop and lead to Short.
            const qint64 count = context.stream->read(reinterpret_cast<char*>(data) + got, wanted - got);
            if (count <= 0)
                break;
            got += count;
        }
        return got == wanted ? Transfer::Complete : Transfer::Short;
    } catch (...) {
        recordException(context);
        return Transfer::Threw;
    }
}

Transfer writeExactly(CallbackContext& context, png_const_bytep data, std::size_t length) noexcept
{
    try {
        const auto wanted = static_cast<qint64>(length);
        // A partial write is not continued but counts as Short.
        return context.stream->write(reinterpret_cast<const char*>(data), wanted) == wanted
                   ? Transfer::Complete
                   : Transfer::Short;
    } catch (...) {
        recordException(context);
        return Transfer::Threw;
    }
}

// Separate from readData because the text needs temporary objects, which must be gone before the
// jump.
void recordEndOfFile(CallbackContext& context) noexcept
{
    try {
        recordText(context, lookUpMessage(ImagingMessage::UnexpectedEndOfFile).toLatin1().constData());
    } catch (...) {
        recordException(context);
    }
}

void readData(png_structp png, png_bytep data, std::size_t length)
{
    CallbackContext& context = contextOf(png);
    switch (readExactly(context, data, length)) {
    case Transfer::Complete:
        return;
    case Transfer::Short:
        recordEndOfFile(context);
        break;
    case Transfer::Threw:
        break;
    }
    png_longjmp(png, 1);
}

void writeData(png_structp png, png_bytep data, std::size_t length)
{
    switch (writeExactly(contextOf(png), data, length)) {
    case Transfer::Complete:
        return;
    case Transfer::Short:
        // Ends in raiseError, which records the text and jumps, so control does not reach the next
        // case. After Threw that route would replace the recorded exception with a message, hence
        // the direct jump there.
        png_error(png, "Write Error");
    case Transfer::Threw:
        png_longjmp(png, 1);
    }
}

// Does nothing on purpose: given a null pointer, libpng would fall back on its default flush for C
// files.
void flushData(png_structp) {}

// Text up to the second dot ("1.6" of "1.6.39").
std::size_t releaseLength(const char* version) noexcept
{
    // Without a second dot the whole text counts, so "1.6" gives 3.
    std::size_t length = 0;
    int dots = 0;
    while (version[length] != '\0') {
        if (version[length] == '.' && ++dots == 2)
            break;
        ++length;
    }
    return length;
}

} // namespace

bool librariesCompatible(const char* builtPngVersion, const char* linkedPngVersion,
                         const char* builtZlibVersion, const char* linkedZlibVersion) noexcept
{
    if (!builtPngVersion || !linkedPngVersion || !builtZlibVersion || !linkedZlibVersion)
        return false;
    // "1.6.39" and "1.6.40" agree in "1.6" and are compatible, while "1.6.39" and "1.5.30" are
    // not. For zlib the first character is enough, so "1.2.11" goes with "1.3".
    const std::size_t release = releaseLength(builtPngVersion);
    return release == releaseLength(linkedPngVersion)
           && std::strncmp(builtPngVersion, linkedPngVersion, release) == 0
           && builtZlibVersion[0] == linkedZlibVersion[0];
}

void checkLinkedLibraries()
{
    if (!librariesCompatible(PNG_LIBPNG_VER_STRING, png_get_libpng_ver(nullptr), ZLIB_VERSION, zlibVersion()))
        throw PngCodecError(Prefix + QStringLiteral("Invalid library version"));
}

// Also cleans up after a constructor that threw halfway, when info or both pointers are still
// null. The direction selects the destroy function that matches the create call.
Session::Structures::~Structures()
{
    if (direction == Direction::Read)
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    else
        png_destroy_write_struct(&png, info ? &info : nullptr);
}

Session::Session(Direction direction, QIODevice& stream, WarningAction warningAction)
{
    // Filled before the structures are created, because libpng gets the address of the context
    // there and the callbacks work on it from then on.
    context_.stream = &stream;
    context_.warningAction = warningAction;
    structures_.direction = direction;
    const bool reading = direction == Direction::Read;
    structures_.png = reading
                          ? png_create_read_struct(PNG_LIBPNG_VER_STRING, &context_, raiseError, raiseWarning)
                          : png_create_write_struct(PNG_LIBPNG_VER_STRING, &context_, raiseError, raiseWarning);
    if (!structures_.png) {
        const QString name = reading ? QStringLiteral("png_create_read_struct") : QStringLiteral("png_create_write_struct");
        throw PngCodecError(Prefix + lookUpMessage(ImagingMessage::Failed, name));
    }
    structures_.info = png_create_info_struct(structures_.png);
    if (!structures_.info)
        throw PngCodecError(Prefix + lookUpMessage(ImagingMessage::Failed, QStringLiteral("png_create_info_struct")));
    // Runs as a guarded step like the others, so that a warning or error from libpng has a target
    // to jump to.
    if (reading)
        run([](png_structp png, png_infop, void* io) { png_set_read_fn(png, io, readData); }, &context_);
    else
        run([](png_structp png, png_infop, void* io) { png_set_write_fn(png, io, writeData, flushData); }, &context_);
}

Session::~Session() = default;

void Session::run(Step step, void* argument)
{
    // Cleared so that a reason left by an earlier step is not reported for this one. The throw
    // happens after the guarded frame has returned, as an ordinary C++ exception.
    context_.failure = Failure::None;
    if (!runGuarded(structures_.png, structures_.info, step, argument))
        throwFailure(context_);
}

} // namespace quiv::png
