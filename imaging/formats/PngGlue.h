#pragma once

#include "imaging/ImagingWarnings.h"

#include <array>
#include <cstdint>
#include <exception>

#include <png.h>

class QIODevice;

// The glue between libpng and the image library: error and warning routines by
// the image's warning action, input and output on the stream, and the guarded
// calls. libpng's errors jump back to the one guarded frame of the call (its
// setjmp); the C++ side then throws "PNG: " + the library's text. No exception
// ever passes through the library.
namespace quiv::png {

enum class Failure : std::uint8_t { None, LibraryMessage, UserCancel, Exception };

// Everything the callbacks touch, outside the guarded frame.
struct CallbackContext {
    QIODevice* stream = nullptr;
    WarningAction warningAction = pgwaRaise;
    Failure failure = Failure::None;
    std::array<char, 256> message{};
    std::exception_ptr exception;
};

// libpng's own rule for its release (the version texts agree up to the second
// dot) and zlib's (the first character of the version texts agrees).
bool librariesCompatible(const char* builtPngVersion, const char* linkedPngVersion,
                         const char* builtZlibVersion, const char* linkedZlibVersion) noexcept;
// Raises "PNG: Invalid library version" unless the linked libpng and zlib have
// the interfaces the codec was built for.
void checkLinkedLibraries();

// One libpng read or write structure with its info structure, on a stream.
// Both are destroyed with the session, however the call ends.
class Session {
public:
    enum class Direction : std::uint8_t { Read, Write };

    Session(Direction direction, QIODevice& stream, WarningAction warningAction);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    png_structp png() const noexcept { return structures_.png; }
    png_infop info() const noexcept { return structures_.info; }

    // Runs libpng calls; an error or a refused warning inside them is thrown as
    // PngCodecError (or the exception that a warning box raised).
    using Step = void (*)(png_structp png, png_infop info, void* argument);
    void run(Step step, void* argument = nullptr);

private:
    struct Structures {
        Direction direction = Direction::Read;
        png_structp png = nullptr;
        png_infop info = nullptr;
        ~Structures();
    };

    CallbackContext context_;
    Structures structures_;
};

} // namespace quiv::png
