/*
 * Spreads the rounding error of each dithered pixel over its neighbours, using two rows of error
 * sums and a table that limits how much of a sum is applied. InitDither must run first, after the
 * width and palette are set; then each row's pixels go through DitherPixel, with NextDitherRow
 * between rows, and FreeDither ends the pass. Even rows have to be fed left to right and odd rows
 * right to left, because DitherPixel derives the direction of spreading from y alone.
 */
#include "imaging/Dithering.h"

#include "imaging/ClampTable.h"
#include "imaging/Palettes.h"

#include <algorithm>

namespace quiv {

int autoDitherErrorLimit(PaletteKind ident) noexcept
{
    // The result goes to buildDitherErrorLimitTable, where 255 means no limit and smaller values
    // cut errors earlier.
    switch (ident) {
    case pBlackWhite:
        return 255;
    case pSysGray4:
    case pSys16:
    case pGray4:
        return 128;
    case pGray236:
        return 3;
    case pGray256:
        return 2;
    case pSpecial125:
    case pSpecial252:
        return 104;
    case pSpecial216:
        return 86;
    default:
        return 32;
    }
}

std::vector<std::int32_t> buildDitherErrorLimitTable(int limit, bool soft)
{
    std::int32_t positive[DitherErrorOffset + 1];
    for (int e = 0; e <= DitherErrorOffset; ++e)
        positive[e] = e;
    // The knee belongs to the limit: without a limit the table stays the identity.
    if (limit < 255) {
        // A negative limit acts as 0, which turns every error into 0 and leaves plain
        // nearest-colour matching.
        limit = std::max(limit, 0);
        for (int e = limit; e <= DitherErrorOffset; ++e)
            positive[e] = limit;
        if (soft) {
            // With limit 32 the knee covers 16 to 48: 16 stays 16, 32 becomes 24 and 48 becomes
            // 32, so it joins both straight parts. Integer division shows at small limits: with 3,
            // the errors 1 to 4 become 0, 1, 1 and 2.
            for (int e = limit / 2; e <= (3 * limit) / 2 && e < 255; ++e)
                positive[e] = e / 2 + limit / 4;
        }
    }
    std::vector<std::int32_t> table(DitherErrorTableSize);
    for (int e = 0; e <= DitherErrorOffset; ++e) {
        table[static_cast<std::size_t>(DitherErrorOffset + e)] = positive[e];
        table[static_cast<std::size_t>(DitherErrorOffset - e)] = -positive[e];
    }
    return table;
}

void PixelGraphic::InitDither()
{
    FreeDither();
    // One spare entry at each end lets the first and last pixel spread errors sideways without a
    // bounds test. Pixel x lives in entry x + 1; what lands in the spare entries is never applied
    // to a pixel.
    const auto rowLength = static_cast<std::size_t>(width_) + 2;
    ditherCurrentRow_.assign(rowLength, DitherError{});
    ditherNextRow_.assign(rowLength, DitherError{});
    allGray_ = std::all_of(palette_.begin(), palette_.end(), [](Color c) {
        return colorRed(c) == colorGreen(c) && colorGreen(c) == colorBlue(c);
    });
    const bool automatic = ditherErrorLimitAuto_;
    const int limit = automatic ? autoDitherErrorLimit(paletteIdent_) : ditherErrorLimit_;
    // An automatic limit is always soft, whatever ditherErrorLimitSoft_ says.
    const bool soft = automatic || ditherErrorLimitSoft_;
    ditherErrorLimitTable_ = buildDitherErrorLimitTable(limit, soft);
}

void PixelGraphic::NextDitherRow()
{
    // The sums gathered for the row below become the current ones. The old row is reused and has
    // to be zeroed, or its spent errors would be applied again two rows later.
    std::swap(ditherCurrentRow_, ditherNextRow_);
    std::fill(ditherNextRow_.begin(), ditherNextRow_.end(), DitherError{});
}

void PixelGraphic::FreeDither()
{
    // Empty rows also tell DitherPixel that no dithering is active.
    ditherCurrentRow_ = {};
    ditherNextRow_ = {};
    ditherErrorLimitTable_ = {};
}

namespace {

// The four neighbours that receive a pixel's remaining error, in sixteenths.
struct ErrorSpread {
    DitherError& ahead;       // 7
    DitherError& behindBelow; // 3
    DitherError& below;       // 5
    DitherError& aheadBelow;  // 1

    // The shares add up to 16, so nothing is lost to rounding until ditherUnits divides the sum.
    // An error of 10 adds 70, 30, 50 and 10; the 70 alone later reads back as 4.
    template <std::int32_t DitherError::*Channel>
    void add(int error) noexcept
    {
        ahead.*Channel += 7 * error;
        behindBelow.*Channel += 3 * error;
        below.*Channel += 5 * error;
        aheadBelow.*Channel += error;
    }
};

} // namespace

void PixelGraphic::DitherPixel(int x, int y, int red, int green, int blue)
{
    if (x < 0 || x >= width_ || y < 0 || y >= height_)
        return;
    // Without rows that fit the present width, the colour is set directly and no error is spread.
    if (ditherCurrentRow_.size() != static_cast<std::size_t>(width_) + 2) {
        SetPixelColor(x, y, makeColor(red, green, blue));
        return;
    }
    red = std::clamp(red, 0, 255);
    green = std::clamp(green, 0, 255);
    blue = std::clamp(blue, 0, 255);
    // With channels and palette colours in 0 to 255, one error is at most 255 in size and a pixel
    // receives at most 16 sixteenths of it. The sum then stays within 4080 and the index within 0
    // to 510, provided each pixel is dithered once per row.
    const auto limited = [this](std::int32_t sum) {
        return ditherErrorLimitTable_[static_cast<std::size_t>(ditherUnits(sum) + DitherErrorOffset)];
    };
    const auto entry = static_cast<std::size_t>(x) + 1;
    const DitherError& current = ditherCurrentRow_[entry];
    const bool leftToRight = y % 2 == 0;
    const std::size_t aheadEntry = leftToRight ? entry + 1 : entry - 1;
    const std::size_t behindEntry = leftToRight ? entry - 1 : entry + 1;
    ErrorSpread spread{ditherCurrentRow_[aheadEntry], ditherNextRow_[behindEntry], ditherNextRow_[entry],
                       ditherNextRow_[aheadEntry]};

    // A grey palette needs one error channel only, and Green carries it; Red and Blue stay zero.
    if (allGray_) {
        const int grey = Luminance(makeColor(red, green, blue), rgbWeighting_) / 3;
        const int level = clampChannel(grey + limited(current.Green));
        const std::uint32_t index = NearestPaletteIndex(makeColor(level, level, level));
        SetPixelValue(x, y, index);
        spread.add<&DitherError::Green>(level - colorGreen(GetPaletteColor(static_cast<int>(index))));
        return;
    }
    const int r = clampChannel(red + limited(current.Red));
    const int g = clampChannel(green + limited(current.Green));
    const int b = clampChannel(blue + limited(current.Blue));
    const std::uint32_t index = NearestPaletteIndex(makeColor(r, g, b));
    SetPixelValue(x, y, index);
    const Color chosen = GetPaletteColor(static_cast<int>(index));
    // The error is measured from the clamped value, so what clamping cut off is not passed on.
    spread.add<&DitherError::Red>(r - colorRed(chosen));
    spread.add<&DitherError::Green>(g - colorGreen(chosen));
    spread.add<&DitherError::Blue>(b - colorBlue(chosen));
}

} // namespace quiv
