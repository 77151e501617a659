/*
 * Replaces strongly red pixels in a rectangle by grey, working on an in-memory BMP file rather
 * than on the image object. FixRedEye chooses between the outside routine and the built-in one,
 * converts the source to a 24-bit BMP, runs the routine in place on each half of the rectangle,
 * and loads the bytes back into the destination. The destination is assigned only after both
 * halves succeed. The loaded library and its routine are kept in one function-local state until
 * UnloadRedEyeLibrary clears it.
 */
#include "imaging/RedEye.h"

#include "foundation/core/AppCaption.h"
#include "imaging/PixelGraphic.h"
#include "platform/Prompts.h"

#include <QBuffer>
#include <QByteArray>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>

namespace quiv {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;

// Builds the little-endian value byte by byte, so neither the host's byte order nor the alignment
// of the address matters. The DIB starts 14 bytes into the file buffer, where its fields need not
// be aligned.
std::int32_t readInt32(const std::uint8_t* at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | at[i];
    return static_cast<std::int32_t>(value);
}

std::uint16_t readUInt16(const std::uint8_t* at)
{
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

// Strongly red and saturated: red well above both other channels.
bool isRedEyePixel(int red, int green, int blue)
{
    const int other = std::max(green, blue);
    // Integer form of red > 1.8 × other: with other = 100, red = 180 fails (1800 > 1800) and 181
    // passes. The floor of 70 keeps dark pixels out, where a tiny red value would already satisfy
    // the ratio.
    return red >= 70 && red * 10 > other * 18;
}

void desaturate(std::uint8_t* bgr)
{
    // The weights add up to 1000 and the 500 rounds to nearest: red 200, green 50, blue 40 give
    // 94210 / 1000 = 94. A grey result can't pass isRedEyePixel again, so a second run changes
    // nothing.
    const int brightness = (bgr[2] * 299 + bgr[1] * 587 + bgr[0] * 114 + 500) / 1000;
    std::fill(bgr, bgr + 3, static_cast<std::uint8_t>(brightness));
}

// The outside library in the program folder, loaded on first use.
using LibraryRoutine = std::int32_t (*)(void*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                        std::int32_t);

// The routine points into the loaded library, so it may be called only while that library stays
// loaded; both members are set and cleared together.
struct LibraryState {
    std::unique_ptr<QLibrary> library;
    LibraryRoutine routine = nullptr;
};

LibraryState& libraryState()
{
    static LibraryState state;
    return state;
}

void warnUser(const QString& text)
{
    tell(appCaption(), text, PromptIcon::Warning);
}

// The routine to run: the outside library's when one is in the program
// folder (nullptr and a message when it cannot be loaded), else the built-in one.
bool loadRedEyeLibrary(const QString& folder, bool& useLibrary)
{
    LibraryState& state = libraryState();
    const QString file = QDir(folder).filePath(QLatin1String(kRedEyeLibraryName));
    // Checked on every call, even after loading: if the file is gone, the built-in routine runs
    // although a routine is still held.
    useLibrary = QFileInfo::exists(file);
    if (!useLibrary || state.routine)
        return true;
    auto library = std::make_unique<QLibrary>(file);
    if (library->load())
        state.routine = reinterpret_cast<LibraryRoutine>(library->resolve("pPegFixRedEye2"));
    // A file that doesn't load and one that lacks the routine end alike, with the warning and
    // false; the built-in routine is not used as a fallback then.
    if (state.routine) {
        state.library = std::move(library);
        return true;
    }
    warnUser(QStringLiteral("The Red Eye library, %1, cannot be located in your program folder.")
                 .arg(QLatin1String(kRedEyeLibraryName)));
    return false;
}

// The picture as a whole BMP file of 24 bits per pixel.
QByteArray bmpFileOf(const PixelGraphic& source)
{
    // Both routines get 24-bit pixels whatever the source's resolution, and the source itself is
    // never modified.
    PixelGraphic colours;
    colours.SetSize(source.GetWidth(), source.GetHeight(), ColorResolution::Bits24);
    colours.CopyRectFrom(0, 0, source.GetWidth(), source.GetHeight(), 0, 0, source);
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    colours.SaveToStream(stream);
    return stream.data();
}

std::int32_t runOnHalf(bool useLibrary, QByteArray& file, const RedEyeRect& half)
{
    // The routines expect a packed DIB, which begins at the info header, so the file header is
    // skipped here and subtracted from the size below.
    auto* dib = reinterpret_cast<std::uint8_t*>(file.data()) + kFileHeaderSize;
    if (useLibrary)
        return libraryState().routine(dib, half.left, half.top, half.right, half.bottom, 2, 2);
    return RemoveRedEyeInDIB(dib, static_cast<std::size_t>(file.size()) - kFileHeaderSize, half.left, half.top,
                             half.right, half.bottom, 2, 2);
}

// Qt keeps override cursors on a stack, so each set needs exactly one restore; the destructor
// provides it on every return path.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

std::int32_t RemoveRedEyeInDIB(std::uint8_t* dib, std::size_t size, std::int32_t left, std::int32_t top,
                               std::int32_t right, std::int32_t bottom, std::int32_t, std::int32_t)
{
    if (!dib || size < kInfoHeaderSize)
        return kRedEyeBadHeader;
    const std::int32_t headerSize = readInt32(dib);
    const std::int32_t width = readInt32(dib + 4);
    const std::int32_t signedHeight = readInt32(dib + 8);
    const std::int32_t coloursUsed = readInt32(dib + 32);
    // Accepts only uncompressed 24-bit pixels. A colour table is allowed, since it merely shifts
    // the start of the pixels.
    if (headerSize < static_cast<std::int32_t>(kInfoHeaderSize) || width <= 0 || signedHeight == 0
        || readUInt16(dib + 14) != 24 || readInt32(dib + 16) != 0 || coloursUsed < 0 || coloursUsed > 256)
        return kRedEyeBadHeader;
    // Widened before negating, because the smallest 32-bit value has no positive counterpart in 32
    // bits.
    const std::int64_t height = signedHeight < 0 ? -std::int64_t{signedHeight} : signedHeight;
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
    const std::int64_t stride = (std::int64_t{width} * 3 + 3) / 4 * 4;
    const std::int64_t pixels = std::int64_t{headerSize} + std::int64_t{coloursUsed} * 4;
    if (pixels + stride * height > static_cast<std::int64_t>(size))
        return kRedEyeBadHeader;
    if (left < 0 || top < 0 || right > width || bottom > height || left >= right || top >= bottom)
        return kRedEyeBadRectangle;
    for (std::int64_t y = top; y < bottom; ++y) {
        // A positive height means the rows are stored bottom-up, so picture row 0 is the last one
        // in memory; a negative height stores them top-down.
        const std::int64_t row = signedHeight > 0 ? height - 1 - y : y;
        std::uint8_t* line = dib + pixels + row * stride;
        for (std::int64_t x = left; x < right; ++x) {
            std::uint8_t* bgr = line + x * 3;
            if (isRedEyePixel(bgr[2], bgr[1], bgr[0]))
                desaturate(bgr);
        }
    }
    return kRedEyeDone;
}

// The halves meet at the middle without sharing a pixel, as the right and bottom edges are
// exclusive. A width of 7 splits into 3 and 4; a square is split into top and bottom. A single
// pixel gives an empty first half.
RedEyeHalves SplitRedEyeRect(const RedEyeRect& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (height < width) {
        const int middle = rect.left + width / 2;
        return {{rect.left, rect.top, middle, rect.bottom}, {middle, rect.top, rect.right, rect.bottom}};
    }
    const int middle = rect.top + height / 2;
    return {{rect.left, rect.top, rect.right, middle}, {rect.left, middle, rect.right, rect.bottom}};
}

bool FixRedEye(const PixelGraphic& source, const RedEyeRect& rect, PixelGraphic& dest, const QString& libraryFolder)
{
    bool useLibrary = false;
    if (!loadRedEyeLibrary(libraryFolder, useLibrary))
        return false;
    WaitCursor wait;
    QByteArray file;
    try {
        if (!source.GetEmpty())
            file = bmpFileOf(source);
    } catch (const std::exception&) {
        // An empty buffer sends a failed conversion into the same warning as an empty source.
        file.clear();
    }
    if (file.size() <= static_cast<qsizetype>(kFileHeaderSize + kInfoHeaderSize) || source.GetHeight() == 0) {
        warnUser(QStringLiteral("An error was encountered whilst performing red eye removal on the image"));
        return false;
    }
    std::int32_t result = 0;
    try {
        const RedEyeHalves halves = SplitRedEyeRect(rect);
        for (const RedEyeRect& half : {halves.first, halves.second}) {
            // Skipped because the built-in routine would answer an empty half with
            // kRedEyeBadRectangle and fail the whole operation.
            if (half.left >= half.right || half.top >= half.bottom)
                continue;
            result = runOnHalf(useLibrary, file, half);
            if (result != 0)
                break;
        }
        if (result == 0) {
            PixelGraphic corrected;
            QBuffer stream(&file);
            stream.open(QIODevice::ReadOnly);
            corrected.LoadFromStream(stream);
            // The source was fully copied into the buffer before this point, so source and dest
            // may be the same image.
            dest.Assign(&corrected);
            return true;
        }
    } catch (const std::exception&) {
        // A failure that is not the routine's own is reported with its last result.
    }
    warnUser(QStringLiteral("Error %1 was encountered whilst performing red eye removal on your image").arg(result));
    return false;
}

void UnloadRedEyeLibrary()
{
    LibraryState& state = libraryState();
    // Cleared so that a later FixRedEye loads the library again instead of calling into unloaded
    // code.
    state.routine = nullptr;
    // Destroying a QLibrary doesn't unload it, hence the explicit call before the reset.
    if (state.library)
        state.library->unload();
    state.library.reset();
}

} // namespace quiv
