// Red-eye removal inside a rectangle of a picture: the built-in routine over a
// packed 24-bit DIB, and FixRedEye, which runs it (or an outside library
// found in the program folder) over the two halves of the rectangle.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace quiv {

class PixelGraphic;

// Error numbers of the red-eye routine; 0 is success.
enum RedEyeResult : std::int32_t {
    kRedEyeDone = 0,
    kRedEyeBadHeader = 1,    // not a packed DIB of 24 bits per pixel, or shorter than its header says
    kRedEyeBadRectangle = 2, // the rectangle is empty or leaves the picture
};

// The red-eye routine: changes the packed 24-bit DIB of `size` bytes in place.
// Within the rectangle (left, top inclusive; right, bottom exclusive; picture
// coordinates with row 0 at the top) every strongly red, saturated pixel
// becomes the grey of its own brightness; every other pixel stays as it is.
// The two last arguments are accepted for the library's calling pattern.
std::int32_t RemoveRedEyeInDIB(std::uint8_t* dib, std::size_t size, std::int32_t left, std::int32_t top,
                               std::int32_t right, std::int32_t bottom, std::int32_t, std::int32_t);

// The name of the outside red-eye library looked for in the program folder.
inline constexpr const char* kRedEyeLibraryName = "PICFIX2.DLL";

// A rectangle of picture pixels: left and top inclusive, right and bottom exclusive.
struct RedEyeRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const RedEyeRect&) const = default;
};

// Removes red eyes of `source` inside `rect` into `dest`. Uses the outside
// library when one is in `libraryFolder` (the program folder) and the
// built-in routine otherwise; every failure is shown to the user and leaves
// `dest` as it was. True when `dest` holds the corrected picture.
bool FixRedEye(const PixelGraphic& source, const RedEyeRect& rect, PixelGraphic& dest, const QString& libraryFolder);

// The two halves the rectangle is processed in: split across its longer side.
struct RedEyeHalves {
    RedEyeRect first;
    RedEyeRect second;
};
RedEyeHalves SplitRedEyeRect(const RedEyeRect& rect);

// Unloads an outside library loaded before (at the program's end).
void UnloadRedEyeLibrary();

} // namespace quiv
