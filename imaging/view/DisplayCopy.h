// The view control's display copy: when one is needed, what it is made of, and building it.
#pragma once

#include "imaging/PixelGraphic.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace quiv {

enum TilingMode : std::uint8_t { tNone, tRepeat, tMirrorHorizontal, tMirrorVertical, tMirror };

// The palette a 24-bit image gets on an 8-bit screen: pBlackWhite .. pOptimized252Sys16.
using PaletteFor24BitImages = PaletteKind;
// The palette an image of 8 bits or fewer gets on an 8-bit screen: pBlackWhite .. pSource.
using PaletteFor8BitImages = PaletteKind;

// The view's settings that shape its display copy.
struct DisplaySettings {
    StretchMode stretchMode = smFast;
    bool dither = true;
    std::uint8_t ditherErrorLimit = 32;
    bool ditherErrorLimitAuto = true;
    bool ditherErrorLimitSoft = true;
    bool rgbWeighting = true;
    PaletteFor24BitImages palette24 = pOptimized252Sys16;
    PaletteFor8BitImages palette8 = pOptimized252Sys16;
    bool allow24BitStretch = false;
    bool reduceOnLoad = false;
    bool useThread = true;
    bool keepOldCopy = false;

    bool keepsOldCopyOnScreen() const noexcept { return keepOldCopy && useThread; }
};

// What the decision looks at: the screen, the image and the picture box.
struct DisplaySituation {
    int screenDepth = 24;
    bool hasImage = false;
    int imageBitCount = 24;
    int imageWidth = 0;
    int imageHeight = 0;
    PaletteKind imagePalette = pTrueColor;
    int boxWidth = 0;
    int boxHeight = 0;
    // The copy's bookkeeping.
    bool stale = false;
    bool copyExists = false;
    int builtWidth = 0;
    int builtHeight = 0;
    bool threadTerminated = false;
};

struct DisplayDecision {
    bool stale = false;     // the stale flag after the decision
    bool use = false;       // the view draws a display copy (nullptr while one is built)
    bool sizeDiffers = false;
    bool freeCopy = false;  // the present copy goes (the paint thread stopped first)
    bool rebuild = false;   // a new build starts
};

DisplayDecision decideDisplayCopy(const DisplaySettings& settings, const DisplaySituation& situation) noexcept;

// What a build makes: an optional 24-bit stretched intermediate, then the target.
struct DisplayCopyRecipe {
    bool stretchFirst = false;
    bool optimisedPalette = false;
    ColorResolution targetResolution = ColorResolution::Bits24;
    PaletteKind standardPalette = pNone; // installed in the target unless pNone
    bool copySourcePalette = false;
    int targetWidth = 1;
    int targetHeight = 1;
};

DisplayCopyRecipe planDisplayCopy(const DisplaySettings& settings, const DisplaySituation& situation,
                                 bool sizeDiffers) noexcept;

// Limits progress reports to changes of the percent and one per 50 ms window of
// the clock (milliseconds).
class ProgressReportThrottle {
public:
    using Clock = std::function<std::int64_t()>;
    explicit ProgressReportThrottle(Clock clock);

    // The percent to report for step of max, or nothing.
    std::optional<int> report(int step, int max);

private:
    Clock clock_;
    int lastPercent_ = 0;
    std::int64_t lastPostTime_ = 0;
};

std::int64_t steadyMilliseconds() noexcept;

// A build ready to run: the source is read only; the rest belongs to the job.
struct DisplayCopyJob {
    const PixelGraphic* source = nullptr;
    std::unique_ptr<PixelGraphic> intermediate; // nullptr: the source itself
    std::unique_ptr<PixelGraphic> target;
    bool stretchFirst = false;
    bool optimisedPalette = false;
};

// Sets up the images of a build; nothing when the target cannot be allocated
// (the view then draws the image itself).
std::optional<DisplayCopyJob> prepareDisplayCopyJob(const PixelGraphic& source, const DisplaySettings& settings,
                                                     const DisplayCopyRecipe& plan);

// Progress of a running build: stage (from 1) and percent.
using DisplayProgressHandler = std::function<void(int stage, int percent)>;

// Runs a build; the finished copy, or nullptr when stopped or failed.
std::unique_ptr<PixelGraphic> runDisplayCopyJob(DisplayCopyJob& job, const std::atomic<bool>& stop,
                                                 ProgressReportThrottle& throttle, const DisplayProgressHandler& progress);

} // namespace quiv
