/*
 * Fixes by example how a PixelGraphic lays out its pixels, which sizes it accepts, how its palette
 * follows the colour resolution and when it signals a change. The tests size an image with
 * SetSize, write through the pixel or palette setters and compare either the raw bytes behind
 * GetBits or the values read back; the raw bytes expose errors that a matching reader and writer
 * would hide. SetSize comes before palette calls because the resolution decides whether a palette
 * is allowed. Where signals matter, a ChangeCount is attached after any setup calls, so that it
 * counts just the calls under test.
 */
#include "imaging/ImageAllocation.h"
#include "imaging/ImagingErrors.h"
#include "imaging/PixelGraphic.h"

#include <gtest/gtest.h>

namespace quiv {
namespace {

using Res = ColorResolution;

struct ChangeCount {
    int count = 0;
    explicit ChangeCount(PixelGraphic& image)
    {
        // The handler holds the address of this counter, so the object must stay where it is,
        // uncopied, for as long as the image can signal.
        image.SetOnChange([this](const void*) { ++count; });
    }
};

TEST(PixelGraphic, StartsEmptyAtTwentyFourBits)
{
    PixelGraphic image;
    EXPECT_TRUE(image.GetEmpty());
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_EQ(image.GetBitCount(), 24);
    EXPECT_EQ(image.GetPaletteIdent(), pTrueColor);
    EXPECT_EQ(image.GetReadWarningAction(), pgwaOKCancelBox);
    EXPECT_EQ(image.GetStretchMode(), smPrecise);
    EXPECT_TRUE(image.GetDither());
    EXPECT_EQ(image.GetDitherErrorLimit(), 32);
    EXPECT_EQ(image.GetBits(), nullptr);
}

TEST(PixelGraphic, LinesArePaddedToFourBytes)
{
    struct Case {
        int width;
        Res resolution;
        int bytesPerLine;
    };
    // A line takes width times bits, rounded up to whole 32-bit units. 33 pixels of 1 bit need a
    // second unit, hence 8 bytes; 5 pixels of 24 bits fill 15 bytes and are padded to 16.
    const Case cases[] = {
        {1, Res::Bits1, 4},  {32, Res::Bits1, 4}, {33, Res::Bits1, 8}, {1, Res::Bits4, 4},
        {9, Res::Bits4, 8},  {4, Res::Bits8, 4},  {5, Res::Bits8, 8},  {3, Res::Bits24, 12},
        {4, Res::Bits24, 12}, {5, Res::Bits24, 16},
    };
    for (const Case& c : cases) {
        PixelGraphic image;
        image.SetSize(c.width, 3, c.resolution);
        EXPECT_EQ(image.GetBytesPerLine(), c.bytesPerLine) << c.width << " " << int(c.resolution);
        EXPECT_EQ(image.GetImageSize(), 3 * c.bytesPerLine);
        // Lines are stored bottom first, so in an image 3 high the top line begins after the two
        // others.
        EXPECT_EQ(image.ScanLine(0), image.GetBits() + 2 * c.bytesPerLine);
    }
}

TEST(PixelGraphic, PixelsAreStoredBottomUpInTheDocumentedBitOrder)
{
    PixelGraphic mono;
    mono.SetSize(8, 2, Res::Bits1);
    // The leftmost pixel is the highest bit of its byte. A line of 8 one-bit pixels is padded to 4
    // bytes, which puts row 0 at byte 4.
    mono.SetPixelValue(0, 0, 1);
    EXPECT_EQ(mono.GetBits()[4], 0x80); // row 0 is the last stored line
    mono.SetPixelValue(7, 1, 1);
    EXPECT_EQ(mono.GetBits()[0], 0x01);
    mono.SetPixelValue(0, 0, 2); // any value but 1 clears
    EXPECT_EQ(mono.GetPixelValue(0, 0), 0u);

    PixelGraphic nibbles;
    nibbles.SetSize(2, 1, Res::Bits4);
    nibbles.SetPixelValue(1, 0, 0x3);
    // The left pixel takes the high nibble, and 0x1F is cut to its low four bits, 0xF. The byte
    // already holds 0x03 from the write before, so 0xF3 also proves that the neighbouring nibble
    // survives.
    nibbles.SetPixelValue(0, 0, 0x1F);
    EXPECT_EQ(nibbles.GetBits()[0], 0xF3);
    EXPECT_EQ(nibbles.GetPixelValue(0, 0), 0xFu);
    EXPECT_EQ(nibbles.GetPixelValue(1, 0), 0x3u);

    PixelGraphic bytes;
    bytes.SetSize(2, 2, Res::Bits8);
    // Row 1 is the bottom row and starts at byte 0. Of 0x1AB the low byte, 0xAB, is kept.
    bytes.SetPixelValue(1, 1, 0x1AB);
    EXPECT_EQ(bytes.GetBits()[1], 0xAB);

    PixelGraphic rgb;
    rgb.SetSize(2, 1, Res::Bits24);
    rgb.SetPixelValue(1, 0, makeColor(0x33, 0x22, 0x11));
    // Pixel 1 starts three bytes in, and its bytes run blue, green, red.
    const std::uint8_t* p = rgb.GetBits() + 3;
    EXPECT_EQ(p[0], 0x11);
    EXPECT_EQ(p[1], 0x22);
    EXPECT_EQ(p[2], 0x33);
    EXPECT_EQ(rgb.GetPixelValue(1, 0), makeColor(0x33, 0x22, 0x11));
}

TEST(PixelGraphic, OutsideTheImageReadsTheBackgroundAndIgnoresWrites)
{
    PixelGraphic image;
    image.SetSize(2, 2, Res::Bits8);
    // Set after SetSize, so the pixels stay 0 and a background read of 7 can't be mistaken for
    // stored data.
    image.SetBackgroundValue(7);
    EXPECT_EQ(image.GetPixelValue(-1, 0), 7u);
    EXPECT_EQ(image.GetPixelValue(0, 2), 7u);
    // Lines are 4 bytes here, so column 2 would land in the padding of row 0. The loop below runs
    // over GetImageSize, padding included, to catch such a write.
    image.SetPixelValue(2, 0, 9);
    image.SetPixelValue(0, -1, 9);
    for (int i = 0; i < image.GetImageSize(); ++i)
        EXPECT_EQ(image.GetBits()[i], 0);
}

TEST(PixelGraphic, SameSizeClearsToTheBackgroundWithOneChange)
{
    for (Res resolution : {Res::Bits1, Res::Bits4, Res::Bits8, Res::Bits24}) {
        PixelGraphic image;
        image.SetSize(3, 2, resolution);
        // 1 fits even a one-bit pixel; the true-colour value has three different channels, so a
        // swapped byte order would show.
        const std::uint32_t value = resolution == Res::Bits24 ? makeColor(1, 2, 3) : 1;
        image.SetBackgroundValue(value);
        ChangeCount changes(image);
        // Asking for the size the image already has must still wipe it to the new background
        // value, and the resizing and clearing together may signal just once.
        image.SetSize(3, 2, resolution);
        EXPECT_EQ(changes.count, 1);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(image.GetPixelValue(x, y), value);
    }
}

TEST(PixelGraphic, ZeroSizeHasNoPixelsAndClearSignalsNothing)
{
    PixelGraphic image;
    image.SetSize(0, 0, Res::Bits24);
    EXPECT_TRUE(image.GetEmpty());
    EXPECT_EQ(image.GetBits(), nullptr);
    EXPECT_EQ(image.ScanLine(0), nullptr);
    // Attached after SetSize, so the count of 0 speaks for Clear alone: with no pixels there is
    // nothing to change.
    ChangeCount changes(image);
    image.Clear();
    EXPECT_EQ(changes.count, 0);
}

// A negative side is rejected before the old image is given up, unlike an oversized one, which
// leaves the image empty.
TEST(PixelGraphic, NegativeSizesAreRefusedAndLeaveTheImage)
{
    PixelGraphic image;
    image.SetSize(4, 4, Res::Bits8);
    try {
        image.SetSize(-1, 4, Res::Bits8);
        // Reached when SetSize did not throw; FAIL then leaves the test at once.
        FAIL();
    } catch (const InvalidSizeError& e) {
        EXPECT_EQ(e.message(), "Negative width");
    }
    try {
        image.SetSize(4, -1, Res::Bits8);
        FAIL();
    } catch (const InvalidSizeError& e) {
        EXPECT_EQ(e.message(), "Negative height");
    }
    EXPECT_EQ(image.GetWidth(), 4);
    EXPECT_FALSE(image.GetEmpty());
}

TEST(PixelGraphic, OversizedImagesAreRefusedBeforeAllocationAndLeaveItEmpty)
{
    struct Case {
        // 64 bits wide because cutting to 32 would change the cases: 1 << 40 would become 0, a
        // height that is accepted, and INT32_MAX + 1 would turn negative.
        std::int64_t width, height;
        Res resolution;
    };
    const Case cases[] = {
        {70000, 70000, Res::Bits24},        // 14.7 GB
        {std::int64_t(INT32_MAX) + 1, 1, Res::Bits1},
        {1, std::int64_t(1) << 40, Res::Bits8},
        {INT32_MAX, INT32_MAX, Res::Bits24}, // the product overflows 32 bits many times
        {INT32_MAX, 0, Res::Bits24},         // no pixels, but a line too long to address
    };
    for (const Case& c : cases) {
        PixelGraphic image;
        // Starts from a real image, so that the zeros checked below result from the refused call
        // and not from a fresh object.
        image.SetSize(5, 5, Res::Bits8);
        EXPECT_THROW(image.SetSize(c.width, c.height, c.resolution), InvalidSizeError);
        EXPECT_TRUE(image.GetEmpty());
        EXPECT_EQ(image.GetWidth(), 0);
        EXPECT_EQ(image.GetHeight(), 0);
        EXPECT_EQ(image.GetImageSize(), 0);
    }
}

TEST(PixelGraphic, LoweredAllocationLimitRefusesWithTheSizeError)
{
    // Declared before the image, so it is destroyed after it and the limit covers the image's
    // whole life.
    ScopedPixelAllocationLimit limit(1000);
    PixelGraphic image;
    EXPECT_NO_THROW(image.SetSize(10, 10, Res::Bits24)); // 40 × 10 bytes
    try {
        // 20 pixels of 3 bytes make lines of 60 bytes, and 20 such lines need 1200 bytes, above
        // the limit of 1000. The failed allocation surfaces as the same error type as a bad size,
        // told apart by its message.
        image.SetSize(20, 20, Res::Bits24);
        FAIL();
    } catch (const InvalidSizeError& e) {
        EXPECT_EQ(e.message(), "CreateDIBSection failed");
    }
    EXPECT_TRUE(image.GetEmpty());
}

TEST(PixelGraphic, ResolutionChangesTrimOrKeepThePalette)
{
    PixelGraphic image;
    image.SetSize(2, 2, Res::Bits8);
    image.SetPaletteIdent(pGray256);
    // Four bits can address 16 entries, so the 256 greys are cut to 16. Going on to 24 bits drops
    // the palette altogether.
    image.SetColorResolution(Res::Bits4);
    EXPECT_EQ(image.GetPaletteCount(), 16);
    image.SetColorResolution(Res::Bits24);
    EXPECT_EQ(image.GetPaletteCount(), 0);
    EXPECT_EQ(image.GetPaletteIdent(), pTrueColor);
    EXPECT_TRUE(image.GetPalette().empty());

    PixelGraphic two;
    two.SetSize(2, 2, Res::Bits1);
    two.SetPaletteIdent(pBlackWhite);
    two.SetColorResolution(Res::Bits8);
    // More bits don't add palette entries: the count stays 2, while the colour table is filled up
    // to 256 with opaque black, so that each 8-bit pixel value has an entry.
    EXPECT_EQ(two.GetPaletteCount(), 2);
    // Must stop the test on failure, as the lines below index the table up to 255.
    ASSERT_EQ(two.GetColorTable().size(), 256u);
    EXPECT_EQ(two.GetColorTable()[1], 0xFFFFFFFFu);
    for (std::size_t i = 2; i < 256; ++i)
        EXPECT_EQ(two.GetColorTable()[i], 0xFF000000u) << i;
}

TEST(PixelGraphic, PalettedSizeOnATrueColourImageAdmitsAPalette)
{
    PixelGraphic image;
    image.SetSize(4, 4, Res::Bits8);
    // Sizing to 8 bits replaces the initial pTrueColor by pNone, which means that a palette may be
    // set but has no entries yet. SetPaletteCount has to make room before a colour can be stored.
    EXPECT_EQ(image.GetPaletteIdent(), pNone);
    image.SetPaletteCount(2);
    EXPECT_NO_THROW(image.SetPaletteColor(1, clWhite));
    EXPECT_EQ(image.GetPaletteColor(1), clWhite);
}

TEST(PixelGraphic, PaletteAccessRules)
{
    PixelGraphic rgb;
    rgb.SetSize(1, 1, Res::Bits24);
    EXPECT_THROW(rgb.SetPaletteColor(0, clWhite), NoPaletteError);
    // Without a palette the value is itself the colour, so reading passes 5 through while writing
    // throws.
    EXPECT_EQ(rgb.GetPaletteColor(5), 5u);

    PixelGraphic paletted;
    paletted.SetSize(1, 1, Res::Bits8);
    paletted.SetPaletteCount(4);
    EXPECT_EQ(paletted.GetPaletteIdent(), pUnknown);
    EXPECT_THROW(paletted.GetPaletteColor(4), InvalidPaletteIndexError);
    EXPECT_THROW(paletted.GetPaletteColor(-1), InvalidPaletteIndexError);
    EXPECT_THROW(paletted.SetPaletteColor(4, 0), InvalidPaletteIndexError);
    // Storing index 9 with four entries is accepted; the error comes when the index has to be
    // turned into a colour.
    paletted.SetPixelValue(0, 0, 9);
    EXPECT_THROW(paletted.GetPixelColor(0, 0), InvalidPaletteIndexError);
    paletted.SetPaletteColor(2, makeColor(1, 2, 3));
    EXPECT_EQ(paletted.GetPalette().size(), 4u);
    // Entries are held as 0xAARRGGBB with the alpha byte set to 0xFF.
    EXPECT_EQ(paletted.GetPalette()[2], 0xFF010203u);
    paletted.SetPaletteCount(0);
    EXPECT_EQ(paletted.GetPaletteIdent(), pNone);
    EXPECT_TRUE(paletted.GetPalette().empty());
    EXPECT_THROW(paletted.NearestPaletteIndex(clWhite), NoPaletteError);
}

TEST(PixelGraphic, BackgroundColourGoesThroughThePalette)
{
    PixelGraphic image;
    image.SetSize(1, 1, Res::Bits8);
    image.SetPaletteIdent(pGray256);
    image.SetBackgroundColor(makeColor(100, 100, 100));
    // In the grey palette entry 100 is the grey (100, 100, 100), so the colour is kept as index
    // 100.
    EXPECT_EQ(image.GetBackgroundValue(), 100u);
    EXPECT_EQ(image.GetBackgroundColor(), makeColor(100, 100, 100));
}

TEST(PixelGraphic, NestedUpdatesSignalOnceAtTheEnd)
{
    PixelGraphic image;
    ChangeCount changes(image);
    image.BeginUpdate();
    image.BeginUpdate();
    image.SetSize(2, 2, Res::Bits8);
    image.EndUpdate();
    // The inner EndUpdate leaves one level open, so the resize is still held back.
    EXPECT_EQ(changes.count, 0);
    image.EndUpdate();
    EXPECT_EQ(changes.count, 1);
}

TEST(PixelGraphic, AssignCopiesPixelsPaletteAndOptions)
{
    PixelGraphic source;
    source.SetSize(3, 2, Res::Bits4);
    source.SetPaletteIdent(pSys16);
    source.SetPixelValue(2, 1, 9);
    source.SetBackgroundValue(3);
    // The options from here on differ from the defaults where the first test shows them, such as
    // dithering on and smPrecise, so a copy that skipped one would fail.
    source.SetDither(false);
    source.SetGamma(1.5L);
    source.SetRGBWeighting(false);
    source.SetStretchMode(smFast);
    source.SetReadWarningAction(pgwaRaise);
    source.SetFastLoad(true);

    PixelGraphic copy;
    ChangeCount changes(copy);
    copy.Assign(&source);
    // Size, pixels, palette and options arrive as one signal.
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(copy.GetWidth(), 3);
    EXPECT_EQ(copy.GetColorResolution(), Res::Bits4);
    EXPECT_EQ(copy.GetPixelValue(2, 1), 9u);
    EXPECT_EQ(copy.GetPaletteIdent(), pSys16);
    EXPECT_EQ(copy.GetPaletteCount(), 16);
    EXPECT_EQ(copy.GetBackgroundValue(), 3u);
    EXPECT_FALSE(copy.GetDither());
    EXPECT_EQ(copy.GetGamma(), 1.5L);
    EXPECT_FALSE(copy.GetRGBWeighting());
    EXPECT_EQ(copy.GetStretchMode(), smFast);
    EXPECT_EQ(copy.GetReadWarningAction(), pgwaRaise);
    EXPECT_FALSE(copy.GetFastLoad()); // not copied

    // Assigning null resets the image to its initial state, 24 bits included, though it held 4-bit
    // pixels.
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.GetEmpty());
    EXPECT_EQ(copy.GetBitCount(), 24);
}

// An Assign that cleared the target before reading the source would lose the pixels here, as both
// are the same object.
TEST(PixelGraphic, AssignToItselfChangesNothing)
{
    PixelGraphic image;
    image.SetSize(2, 2, Res::Bits8);
    image.SetPaletteIdent(pGray256);
    image.SetPixelValue(1, 1, 200);
    image.Assign(&image);
    EXPECT_EQ(image.GetWidth(), 2);
    EXPECT_EQ(image.GetPixelValue(1, 1), 200u);
    EXPECT_EQ(image.GetPaletteIdent(), pGray256);
}

TEST(PixelGraphic, BitCountCodes)
{
    EXPECT_EQ(BitCountToColorResolution(1), Res::Bits1);
    EXPECT_EQ(BitCountToColorResolution(24), Res::Bits24);
    try {
        BitCountToColorResolution(16);
        FAIL();
    } catch (const InvalidBitCountError& e) {
        EXPECT_EQ(e.message(), "Invalid value for BitCountNum");
    }
}

TEST(PixelGraphic, BmpStreamSizeReservesTheHeaderPaletteAndPixels)
{
    PixelGraphic image;
    image.SetSize(3, 2, Res::Bits8);
    image.SetPaletteCount(10);
    // Ten palette entries of 4 bytes give 40. Three 8-bit pixels are padded to 4 bytes, and two
    // such lines give 8; 58 is reserved ahead of them.
    EXPECT_EQ(image.BMPStreamSize(), 58 + 40 + 8);
}

} // namespace
} // namespace quiv
