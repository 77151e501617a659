// The view control's display copy: when one is needed, what it is made of, and building it.
#pragma once

#include "imaging/PixelGraphic.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace quiv {

enum TTiling : std::uint8_t { tNone, tRepeat, tMirrorHorizontal, tMirrorVertical, tMirror };

// The palette a 24-bit image gets on an 8-bit screen: pBlackWhite .. pOptimized252Sys16.
using TPalette8BitSys24BitGraphic = TPaletteIdent;
// The palette an image of 8 bits or fewer gets on an 8-bit screen: pBlackWhite .. pSource.
using TPalette8BitSys8BitGraphic = TPaletteIdent;

// The view's settings that shape its display copy.
struct TDisplaySettings {
    TStretchMode stretchMode = smFast;
    bool dither = true;
    std::uint8_t ditherErrorLimit = 32;
    bool ditherErrorLimitAuto = true;
    bool ditherErrorLimitSoft = true;
    bool rgbWeighting = true;
    TPalette8BitSys24BitGraphic palette24 = pOptimized252Sys16;
    TPalette8BitSys8BitGraphic palette8 = pOptimized252Sys16;
    bool allow24BitStretch = false;
    bool reduceOnLoad = false;
    bool useThread = true;
    bool keepOldCopy = false;

    bool keepsOldCopyOnScreen() const noexcept { return keepOldCopy && useThread; }
};

// What the decision looks at: the screen, the image and the picture box.
struct TDisplaySituation {
    int screenDepth = 24;
    bool hasImage = false;
    int imageBitCount = 24;
    int imageWidth = 0;
    int imageHeight = 0;
    TPaletteIdent imagePalette = pTrueColor;
    int boxWidth = 0;
    int boxHeight = 0;
    // The copy's bookkeeping.
    bool stale = false;
    bool copyExists = false;
    int builtWidth = 0;
    int builtHeight = 0;
    bool threadTerminated = false;
};

struct TDisplayDecision {
    bool stale = false;     // the stale flag after the decision
    bool use = false;       // the view draws a display copy (nullptr while one is built)
    bool sizeDiffers = false;
    bool freeCopy = false;  // the present copy goes (the paint thread stopped first)
    bool rebuild = false;   // a new build starts
};

TDisplayDecision decideDisplayCopy(const TDisplaySettings& settings, const TDisplaySituation& situation) noexcept;

// What a build makes: an optional 24-bit stretched intermediate, then the target.
struct TDisplayCopyPlan {
    bool stretchFirst = false;
    bool optimisedPalette = false;
    TColorResolution targetResolution = TColorResolution::Bits24;
    TPaletteIdent standardPalette = pNone; // installed in the target unless pNone
    bool copySourcePalette = false;
    int targetWidth = 1;
    int targetHeight = 1;
};

TDisplayCopyPlan planDisplayCopy(const TDisplaySettings& settings, const TDisplaySituation& situation,
                                 bool sizeDiffers) noexcept;

// Limits progress reports to changes of the percent and one per 50 ms window of
// the clock (milliseconds).
class TProgressThrottle {
public:
    using Clock = std::function<std::int64_t()>;
    explicit TProgressThrottle(Clock clock);

    // The percent to report for step of max, or nothing.
    std::optional<int> report(int step, int max);

private:
    Clock clock_;
    int lastPercent_ = 0;
    std::int64_t lastPostTime_ = 0;
};

std::int64_t steadyMilliseconds() noexcept;

// A build ready to run: the source is read only; the rest belongs to the job.
struct TDisplayCopyJob {
    const TPixelGraphic* source = nullptr;
    std::unique_ptr<TPixelGraphic> intermediate; // nullptr: the source itself
    std::unique_ptr<TPixelGraphic> target;
    bool stretchFirst = false;
    bool optimisedPalette = false;
};

// Sets up the images of a build; nothing when the target cannot be allocated
// (the view then draws the image itself).
std::optional<TDisplayCopyJob> prepareDisplayCopyJob(const TPixelGraphic& source, const TDisplaySettings& settings,
                                                     const TDisplayCopyPlan& plan);

// Progress of a running build: stage (from 1) and percent.
using TDisplayProgress = std::function<void(int stage, int percent)>;

// Runs a build; the finished copy, or nullptr when stopped or failed.
std::unique_ptr<TPixelGraphic> runDisplayCopyJob(TDisplayCopyJob& job, const std::atomic<bool>& stop,
                                                 TProgressThrottle& throttle, const TDisplayProgress& progress);

} // namespace quiv
