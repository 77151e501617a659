#include "imaging/Palettes.h"

#include <array>

namespace quiv {

namespace {

using Table = std::array<Color, 256>;

constexpr Color grey(int level) noexcept
{
    return makeColor(level, level, level);
}

constexpr std::array<Color, 16> Sys16 = {
    makeColor(0, 0, 0),       makeColor(128, 0, 0),     makeColor(0, 128, 0),   makeColor(128, 128, 0),
    makeColor(0, 0, 128),     makeColor(128, 0, 128),   makeColor(0, 128, 128), makeColor(192, 192, 192),
    makeColor(128, 128, 128), makeColor(255, 0, 0),     makeColor(0, 255, 0),   makeColor(255, 255, 0),
    makeColor(0, 0, 255),     makeColor(255, 0, 255),   makeColor(0, 255, 255), makeColor(255, 255, 255),
};

constexpr std::array<Color, 2> BlackWhite = {grey(0), grey(255)};
constexpr std::array<Color, 4> SysGray4 = {grey(0), grey(128), grey(192), grey(255)};

template <int Count>
constexpr std::array<Color, Count> greyRamp(int (*level)(int))
{
    std::array<Color, Count> table{};
    for (int i = 0; i < Count; ++i)
        table[static_cast<std::size_t>(i)] = grey(level(i));
    return table;
}

// 51 × i / 47 never falls on a half, so rounding is plain.
constexpr int gray236Level(int i) { return (102 * i + 47) / 94; }

// 255 divides evenly by 3 and by 15, so this ramp and the next step by exactly 85 and 17 and lose
// nothing to integer division.
constexpr auto Gray4 = greyRamp<4>([](int i) { return i * 255 / 3; });
constexpr auto Gray16 = greyRamp<16>([](int i) { return i * 255 / 15; });
constexpr auto Gray236 = greyRamp<236>(gray236Level);
constexpr auto Gray256 = greyRamp<256>([](int i) { return i; });

template <int Levels>
constexpr std::array<Color, Levels * Levels * Levels> colourCube(int (*level)(int))
{
    std::array<Color, Levels * Levels * Levels> table{};
    std::size_t n = 0;
    for (int r = 0; r < Levels; ++r)
        for (int g = 0; g < Levels; ++g)
            for (int b = 0; b < Levels; ++b)
                table[n++] = makeColor(level(r), level(g), level(b));
    return table;
}

// Rounds up, giving 0, 64, 128, 192 and 255. Plain division would give 63, 127 and 191, and the
// 128 and 192 of the system colours would then be missing from the cube.
constexpr int level125(int l) { return (l * 255 + 3) / 4; }
// 255 is a multiple of 5, so the added 4 changes nothing: the levels are 0, 51, 102, 153, 204 and
// 255.
constexpr int level216(int l) { return (l * 255 + 4) / 5; }

constexpr auto Special125 = colourCube<5>(level125);
constexpr auto Special216 = colourCube<6>(level216);

constexpr std::array<Color, 127> Special252Tail = {
    makeColor(32, 32, 32),    makeColor(96, 96, 96),    makeColor(160, 160, 160), makeColor(224, 224, 224),
    makeColor(255, 224, 255), makeColor(224, 224, 255), makeColor(224, 255, 255), makeColor(224, 255, 224),
    makeColor(255, 255, 224), makeColor(255, 224, 224), makeColor(255, 192, 224), makeColor(224, 192, 255),
    makeColor(192, 224, 255), makeColor(192, 255, 224), makeColor(224, 255, 192), makeColor(255, 224, 192),
    makeColor(224, 192, 224), makeColor(192, 192, 224), makeColor(192, 224, 224), makeColor(192, 224, 192),
    makeColor(224, 224, 192), makeColor(224, 192, 192), makeColor(255, 160, 192), makeColor(255, 160, 224),
    makeColor(255, 160, 255), makeColor(224, 160, 255), makeColor(192, 160, 255), makeColor(160, 160, 255),
    makeColor(160, 192, 255), makeColor(160, 224, 255), makeColor(160, 255, 255), makeColor(160, 255, 224),
    makeColor(160, 255, 192), makeColor(160, 255, 160), makeColor(192, 255, 160), makeColor(224, 255, 160),
    makeColor(255, 255, 160), makeColor(255, 224, 160), makeColor(255, 192, 160), makeColor(255, 160, 160),
    makeColor(224, 160, 192), makeColor(224, 160, 224), makeColor(192, 160, 224), makeColor(160, 160, 224),
    makeColor(160, 192, 224), makeColor(160, 224, 224), makeColor(160, 224, 192), makeColor(160, 224, 160),
    makeColor(192, 224, 160), makeColor(224, 224, 160), makeColor(224, 192, 160), makeColor(224, 160, 160),
    makeColor(255, 128, 160), makeColor(255, 128, 224), makeColor(224, 128, 255), makeColor(160, 128, 255),
    makeColor(128, 160, 255), makeColor(128, 224, 255), makeColor(128, 255, 224), makeColor(128, 255, 160),
    makeColor(160, 255, 128), makeColor(224, 255, 128), makeColor(255, 224, 128), makeColor(255, 160, 128),
    makeColor(192, 160, 192), makeColor(160, 160, 192), makeColor(160, 192, 192), makeColor(160, 192, 160),
    makeColor(192, 192, 160), makeColor(192, 160, 160), makeColor(224, 128, 160), makeColor(224, 128, 192),
    makeColor(224, 128, 224), makeColor(192, 128, 224), makeColor(160, 128, 224), makeColor(128, 128, 224),
    makeColor(128, 160, 224), makeColor(128, 192, 224), makeColor(128, 224, 224), makeColor(128, 224, 192),
    makeColor(128, 224, 160), makeColor(128, 224, 128), makeColor(160, 224, 128), makeColor(192, 224, 128),
    makeColor(224, 224, 128), makeColor(224, 192, 128), makeColor(224, 160, 128), makeColor(224, 128, 128),
    makeColor(255, 96, 128),  makeColor(255, 96, 160),  makeColor(255, 96, 192),  makeColor(255, 96, 224),
    makeColor(255, 96, 255),  makeColor(224, 96, 255),  makeColor(192, 96, 255),  makeColor(160, 96, 255),
    makeColor(128, 96, 255),  makeColor(96, 96, 255),   makeColor(96, 128, 255),  makeColor(96, 160, 255),
    makeColor(96, 192, 255),  makeColor(96, 224, 255),  makeColor(96, 255, 255),  makeColor(96, 255, 224),
    makeColor(96, 255, 192),  makeColor(96, 255, 160),  makeColor(96, 255, 128),  makeColor(96, 255, 96),
    makeColor(128, 255, 96),  makeColor(160, 255, 96),  makeColor(192, 255, 96),  makeColor(224, 255, 96),
    makeColor(255, 255, 96),  makeColor(255, 224, 96),  makeColor(255, 192, 96),  makeColor(255, 160, 96),
    makeColor(255, 128, 96),  makeColor(255, 96, 96),   makeColor(192, 128, 160), makeColor(160, 128, 192),
    makeColor(128, 160, 192), makeColor(128, 192, 160), makeColor(160, 192, 128), makeColor(192, 160, 128),
    makeColor(224, 96, 128),  makeColor(224, 96, 160),  makeColor(224, 96, 192),
};

constexpr bool isSystemColour(Color c)
{
    for (Color s : Sys16)
        if (s == c)
            return true;
    return false;
}

constexpr std::array<Color, 252> makeSpecial252()
{
    std::array<Color, 252> table{};
    std::size_t n = 0;
    for (Color c : Sys16)
        table[n++] = c;
    for (Color c : Special125)
        if (!isSystemColour(c))
            table[n++] = c;
    for (Color c : Special252Tail)
        table[n++] = c;
    return table;
}

constexpr auto Special252 = makeSpecial252();
// Pins the seam between cube and tail. The last cube colour, white, is a system colour and is
// skipped, so (255, 255, 192) ends the cube part at 124.
static_assert(Special252[124] == makeColor(255, 255, 192) && Special252[125] == makeColor(32, 32, 32));

// Candidates of pSys16 by (R div 64, G div 64, B div 64); -1 ends a list.
constexpr std::int8_t Sys16Candidates[64][3] = {
    {0, -1, -1},  {4, -1, -1},  {4, -1, -1},  {12, -1, -1}, {2, -1, -1},  {6, -1, -1},  {6, -1, -1},
    {6, 12, -1},  {2, -1, -1},  {6, -1, -1},  {6, -1, -1},  {6, 14, -1},  {10, -1, -1}, {6, 10, -1},
    {6, 14, -1},  {14, -1, -1}, {1, -1, -1},  {5, -1, -1},  {5, -1, -1},  {5, 12, -1},  {3, -1, -1},
    {8, -1, -1},  {8, -1, -1},  {8, 12, -1},  {3, -1, -1},  {8, -1, -1},  {8, -1, -1},  {7, 8, 14},
    {3, 10, -1},  {8, 10, -1},  {7, 8, 14},   {7, 14, -1},  {1, -1, -1},  {5, -1, -1},  {5, -1, -1},
    {5, 13, -1},  {3, -1, -1},  {8, -1, -1},  {8, -1, -1},  {7, 8, 13},   {3, -1, -1},  {8, -1, -1},
    {7, 8, -1},   {7, -1, -1},  {3, 11, -1},  {7, 8, 11},   {7, -1, -1},  {7, -1, -1},  {9, -1, -1},
    {5, 9, -1},   {5, 13, -1},  {13, -1, -1}, {3, 9, -1},   {8, 9, -1},   {7, 8, 13},   {7, 13, -1},
    {3, 11, -1},  {7, 8, 11},   {7, -1, -1},  {7, -1, -1},  {11, -1, -1}, {7, 11, -1},  {7, -1, -1},
    {7, 15, -1},
};

// The nearest pGray236 entry for every luminance (0 to 765), the first on a
// tie. The levels rise strictly, so the nearest entry never moves back as the
// luminance grows: one walk over both ranges fills the table.
constexpr std::array<std::uint8_t, 766> makeGray236Table()
{
    // A luminance is on the scale of three added channels, so a grey level counts three times.
    const auto distance = [](int i, int l) {
        const int d = 3 * gray236Level(i) - l;
        return d < 0 ? -d : d;
    };
    std::array<std::uint8_t, 766> table{};
    int best = 0;
    for (int l = 0; l < 766; ++l) {
        // The strict comparison keeps the earlier entry on a tie. Entries 5 and 6 have levels 5
        // and 7, so luminance 18 lies 3 away from both 15 and 21 and stays with entry 5, while 19
        // moves on to entry 6.
        while (best + 1 < 236 && distance(best + 1, l) < distance(best, l))
            ++best;
        table[static_cast<std::size_t>(l)] = static_cast<std::uint8_t>(best);
    }
    return table;
}

constexpr auto Gray236Table = makeGray236Table();

#include "imaging/Palette252Grid.inc"

template <std::size_t N>
std::span<const Color> all(const std::array<Color, N>& table) noexcept
{
    return {table.data(), table.size()};
}

} // namespace

int Luminance(Color color, bool weighted) noexcept
{
    const int r = colorRed(color);
    const int g = colorGreen(color);
    const int b = colorBlue(color);
    return weighted ? (299 * r + 587 * g + 114 * b) * 3 / 1000 : r + g + b;
}

std::span<const Color> StandardPalette(PaletteKind ident) noexcept
{
    switch (ident) {
    case pBlackWhite:
        return all(BlackWhite);
    case pSysGray4:
        return all(SysGray4);
    case pSys16:
        return all(Sys16);
    case pGray4:
        return all(Gray4);
    case pGray16:
        return all(Gray16);
    case pGray236:
        return all(Gray236);
    case pGray256:
        return all(Gray256);
    case pSpecial125:
        return all(Special125);
    case pSpecial216:
        return all(Special216);
    case pSpecial252:
        return all(Special252);
    default:
        return {};
    }
}

std::span<const Color> SystemColors16() noexcept
{
    return all(Sys16);
}

// The argument must already lie in 0 to 765, as the subscript is not checked.
std::uint8_t Gray236Index(int luminance) noexcept
{
    return Gray236Table[static_cast<std::size_t>(luminance)];
}

namespace {
// The first candidate, replaced by each later one that is strictly nearer.
template <typename Index>
std::uint32_t nearestAmong(Color color, std::span<const Index> candidates,
                           std::span<const Color> palette) noexcept
{
    std::uint32_t best = 0;
    int bestDistance = -1;
    for (int index : candidates) {
        const int distance = colorDistance(color, palette[static_cast<std::size_t>(index)]);
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<std::uint32_t>(index);
        }
    }
    return best;
}
} // namespace

std::uint32_t NearestSys16Index(Color color) noexcept
{
    const int cell = (colorRed(color) / 64) * 16 + (colorGreen(color) / 64) * 4 + colorBlue(color) / 64;
    const std::int8_t* list = Sys16Candidates[cell];
    const std::size_t length = list[1] < 0 ? 1 : (list[2] < 0 ? 2 : 3);
    return nearestAmong(color, std::span<const std::int8_t>(list, length), all(Sys16));
}

std::span<const std::uint8_t> Special252Candidates(int cell) noexcept
{
    const auto start = Special252GridStarts[static_cast<std::size_t>(cell)];
    // A list ends where the next cell's list begins, so the last cell, 728, relies on one closing
    // start after it.
    const auto end = Special252GridStarts[static_cast<std::size_t>(cell) + 1];
    return {Special252GridLists.data() + start, static_cast<std::size_t>(end - start)};
}

std::uint32_t NearestSpecial252Index(Color color) noexcept
{
    const auto nine = [](int channel) { return (channel + 16) / 32; };
    const int cell = 81 * nine(colorRed(color)) + 9 * nine(colorGreen(color)) + nine(colorBlue(color));
    return nearestAmong(color, Special252Candidates(cell), all(Special252));
}

} // namespace quiv
