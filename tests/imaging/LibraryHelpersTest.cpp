/*
 * Checks the small helpers the image code builds on: reading numbers from bytes, arithmetic that
 * detects overflow, a limit on pixel memory, rounding and powers, and the handling of warnings.
 * The tests concentrate on the borders, such as the end of the data, the largest integers and
 * empty rectangles. Limits, prompts and the policy for worker threads are changed through scoped
 * objects.
 */
#include "imaging/ByteReader.h"
#include "imaging/CheckedMath.h"
#include "imaging/ImageAllocation.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMath.h"
#include "imaging/ImagingWarnings.h"

#include "platform/Prompts.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <thread>

namespace quiv {
namespace {

// A type of its own shows that the error comes from the handler passed to the reader and not from
// the reader itself.
struct CodecError : std::runtime_error {
    CodecError() : std::runtime_error("short") {}
};

const std::uint8_t sample[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09};

// Uses up the nine bytes exactly, 1 + 2 + 2 + 4, so the last read falls on the end. Bytes 02 03
// give 0x0302 as little-endian, and 04 05 give 0x0405 as big-endian.
void readsTheSameValues(ByteReader& reader)
{
    EXPECT_EQ(reader.u8(), 0x01);
    EXPECT_EQ(reader.u16le(), 0x0302);
    EXPECT_EQ(reader.u16be(), 0x0405);
    EXPECT_EQ(reader.position(), 5);
    EXPECT_EQ(reader.u32le(), 0x09080706u);
    EXPECT_TRUE(reader.atEnd());
    EXPECT_THROW(reader.u8(), CodecError);
}

TEST(ByteReader, ReadsLittleAndBigEndianFromSpansAndStreams)
{
    ByteReader fromSpan(sample, [] { throw CodecError(); });
    readsTheSameValues(fromSpan);

    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(sample), sizeof sample);
    buffer.open(QIODevice::ReadOnly);
    ByteReader fromStream(buffer, [] { throw CodecError(); });
    readsTheSameValues(fromStream);

    // Four bytes read and two skipped leave position 6, where 07 08 09 remain.
    ByteReader big(sample, [] { throw CodecError(); });
    EXPECT_EQ(big.u32be(), 0x01020304u);
    big.skip(2);
    EXPECT_EQ(big.bytes(3), QByteArray("\x07\x08\x09"));
}

// A length can be huge or negative; both must end in the handler. 100 and 16 exceed the nine
// bytes, so those calls fail wherever the earlier ones left the position.
TEST(ByteReader, ShortReadsNeverAllocateWhatTheFileClaims)
{
    ByteReader reader(sample, [] { throw CodecError(); });
    EXPECT_THROW(reader.bytes(std::int64_t(1) << 40), CodecError);
    EXPECT_THROW(reader.bytes(-1), CodecError);
    EXPECT_THROW(reader.skip(100), CodecError);
    std::uint8_t out[16];
    EXPECT_THROW(reader.read(out), CodecError);
}

// If the handler returns instead of throwing, the reader raises an error of its own, so a caller
// cannot go on with a value that was not there.
TEST(ByteReader, AHandlerThatReturnsStillStopsTheRead)
{
    ByteReader reader(std::span<const std::uint8_t>(sample, 1), [] {});
    reader.u8();
    try {
        reader.u16le();
        FAIL();
    } catch (const PixelGraphicError& e) {
        EXPECT_EQ(e.message(), "Unexpected end of file");
    }
}

// 2^40 exceeds 32 bits but fits into 64. INT64_MIN * -1 is 2^63, one more than INT64_MAX, a case
// that is easily missed because neither factor looks too large.
TEST(CheckedMath, OverflowIsTheSizeError)
{
    EXPECT_EQ(checkedMul(1 << 20, 1 << 20), std::int64_t(1) << 40);
    EXPECT_EQ(checkedAdd(INT32_MAX, 1), std::int64_t(INT32_MAX) + 1);
    EXPECT_THROW(checkedMul(INT64_MAX / 2, 3), InvalidSizeError);
    EXPECT_THROW(checkedAdd(INT64_MAX, 1), InvalidSizeError);
    EXPECT_FALSE(tryCheckedMul(INT64_MIN, -1).has_value());
}

TEST(ImageAllocation, GateHonoursTheLimit)
{
    EXPECT_EQ(pixelAllocationLimit(), DefaultPixelAllocationLimit);
    {
        // The limit holds for this block and includes its own value: 16 passes and 17 does not.
        ScopedPixelAllocationLimit limit(16);
        EXPECT_NO_THROW(allocatePixels(16));
        EXPECT_THROW(allocatePixels(17), InvalidSizeError);
    }
    EXPECT_THROW(checkPixelAllocation(std::int64_t(INT32_MAX) + 1), InvalidSizeError);
    EXPECT_THROW(checkPixelAllocation(-1), InvalidSizeError);
    // Looks at the last of the three elements: new pixels start at zero.
    EXPECT_EQ(allocatePixels(3)[2], 0);
}

// Rounding follows the number line: -1.2 goes up to -1 and down to -2, and whole numbers stay. A
// negative base with a fractional exponent has no real result and raises an error.
TEST(ImagingMath, CeilFloorPowAndPointInRect)
{
    EXPECT_EQ(Ceil(1.2L), 2);
    EXPECT_EQ(Ceil(-1.2L), -1);
    EXPECT_EQ(Ceil(3.0L), 3);
    EXPECT_EQ(Floor(-1.2L), -2);
    EXPECT_EQ(Floor(1.8L), 1);
    EXPECT_EQ(Floor(-3.0L), -3);

    EXPECT_EQ(Pow(0, 0), 1);
    EXPECT_EQ(Pow(0, 2), 0);
    EXPECT_EQ(Pow(1, 7), 1);
    EXPECT_NEAR(static_cast<double>(Pow(2, 10)), 1024.0, 1e-9);
    try {
        Pow(-2, 0.5L);
        FAIL();
    } catch (const PixelGraphicError& e) {
        EXPECT_EQ(e.message(), "Invalid Argument");
    }

    const QRect rect(QPoint(1, 1), QPoint(3, 3)); // left 1, right edge 4 (excluded)
    EXPECT_TRUE(PointInRect(QPoint(1, 1), rect));
    EXPECT_TRUE(PointInRect(QPoint(3, 3), rect));
    EXPECT_FALSE(PointInRect(QPoint(4, 2), rect));
    EXPECT_FALSE(PointInRect(QPoint(0, 2), rect));
    // An empty rectangle contains no point, not even its own corner.
    EXPECT_FALSE(PointInRect(QPoint(1, 1), QRect(1, 1, 0, 0)));
}

// True means go on. Ignore and raise decide without a box, the OK box goes on after being shown,
// and the OK and Cancel box follows the queued answer.
TEST(ImagingWarnings, ActionsDecideWhetherToGoOn)
{
    ScopedScriptedPrompts scripted;
    EXPECT_TRUE(applyWarningAction(pgwaIgnore, "c", "t"));
    EXPECT_FALSE(applyWarningAction(pgwaRaise, "c", "t"));
    EXPECT_TRUE(scripted.script().asked().empty());

    EXPECT_TRUE(applyWarningAction(pgwaOKBox, "TIFF-Warning", "text"));
    scripted.script().queue(PromptAnswer::Cancel);
    EXPECT_FALSE(applyWarningAction(pgwaOKCancelBox, "c", "t"));
    scripted.script().queue(PromptAnswer::Ok);
    EXPECT_TRUE(applyWarningAction(pgwaOKCancelBox, "c", "t"));

    const auto& asked = scripted.script().asked();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].caption, "TIFF-Warning");
    EXPECT_EQ(asked[0].buttons, PromptButtons::Ok);
    EXPECT_EQ(asked[0].icon, PromptIcon::Warning);
    EXPECT_EQ(asked[1].buttons, PromptButtons::OkCancel);
}

TEST(ImagingWarnings, WorkerThreadsNeverShowABox)
{
    ScopedScriptedPrompts scripted;
    bool ignored = false;
    bool refused = true;
    // Away from the GUI thread a setting decides instead of a box: by default the warning counts
    // as ignored, while under Refuse even the OK box action means stop. join() comes before the
    // flags are read, so the worker's writes are complete.
    std::thread worker([&] {
        ignored = applyWarningAction(pgwaOKCancelBox, "c", "t");
        ScopedOffGuiWarnings raise(OffGuiWarnings::Refuse);
        refused = !applyWarningAction(pgwaOKBox, "c", "t");
    });
    worker.join();
    EXPECT_TRUE(ignored);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(scripted.script().asked().empty());
}

} // namespace
} // namespace quiv
