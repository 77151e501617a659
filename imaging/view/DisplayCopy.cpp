// The view control's display copy: when one is needed, what it is made of, and building it.
#include "imaging/view/DisplayCopy.h"

#include "imaging/ImagingErrors.h"

#include <chrono>
#include <vector>

namespace quiv {

namespace {

// Two reasons hold on their own: the image has more bits than a screen of at most 8 bits shows, or
// the sizes differ. A 24-bit image on an 8-bit screen is settled by 24 > 8. An 8-bit image there
// goes on to the palette tests, where a mismatch asks for a copy, but with reduceOnLoad on only
// while the copy is stale.
bool usesCopy(const DisplaySettings& s, const DisplaySituation& in, bool sizeDiffers, bool stale) noexcept
{
    const int c = in.imageBitCount;
    const int d = in.screenDepth;
    bool use = (c > d && d <= 8) || sizeDiffers;
    if (c <= 8 && d <= 8) {
        if (d == 4) {
            use = use || (in.imagePalette != pSys16 && (!s.reduceOnLoad || stale));
        } else if (!use) {
            // Reached only when neither depth nor size asks for a copy, so with a matching palette
            // the image itself can be drawn.
            if (s.palette8 == pSource || s.palette8 == in.imagePalette)
                use = false;
            else
                use = !s.reduceOnLoad || stale;
        }
    }
    return use;
}

} // namespace

DisplayDecision decideDisplayCopy(const DisplaySettings& s, const DisplaySituation& in) noexcept
{
    DisplayDecision out;
    const bool boxDiffersFromBuilt = in.builtWidth != in.boxWidth || in.builtHeight != in.boxHeight;
    // Outside smFast a copy is tied to the box it was built for: built at 200 x 100 with the box
    // now 300 x 150, it is stale. In smFast the copy has the image's size, so the box does not
    // matter.
    out.stale = in.stale || (s.stretchMode != smFast && !s.reduceOnLoad && boxDiffersFromBuilt);
    if (in.hasImage) {
        out.sizeDiffers =
            s.stretchMode != smFast && (in.boxWidth != in.imageWidth || in.boxHeight != in.imageHeight);
        out.use = usesCopy(s, in, out.sizeDiffers, out.stale);
    }
    // Without an image, use is still false here, so a leftover copy is freed.
    out.freeCopy = in.copyExists && ((out.stale && !s.keepsOldCopyOnScreen()) || !out.use);
    if (!out.use)
        return out;
    const bool copyLeft = in.copyExists && !out.freeCopy;
    // The second condition restarts a build that was stopped before it delivered: nothing is
    // stale, yet no copy is left and the thread was terminated.
    out.rebuild = out.stale || (!copyLeft && in.threadTerminated);
    return out;
}

DisplayCopyRecipe planDisplayCopy(const DisplaySettings& s, const DisplaySituation& in, bool sizeDiffers) noexcept
{
    DisplayCopyRecipe plan;
    const int d = in.screenDepth;
    plan.stretchFirst = s.allow24BitStretch && sizeDiffers && d == 8 && s.palette24 == pOptimized252Sys16;
    // True when the target is filled from 24-bit pixels, which selects palette24 below even for an
    // 8-bit image that is stretched in 24 bits first.
    const bool trueColorIntermediate = plan.stretchFirst || in.imageBitCount == 24;
    if (d < 8) {
        plan.targetResolution = ColorResolution::Bits4;
        plan.standardPalette = pSys16;
    } else if (d > 8) {
        plan.targetResolution = ColorResolution::Bits24;
    } else {
        plan.targetResolution = ColorResolution::Bits8;
        const PaletteKind wanted = trueColorIntermediate ? s.palette24 : s.palette8;
        // 24-bit pixels bring no palette to copy, so pSource then falls to the next branch and
        // gets an optimised palette.
        if (wanted == pSource && !trueColorIntermediate)
            plan.copySourcePalette = true;
        else if (wanted == pOptimized252Sys16 || wanted == pSource)
            plan.optimisedPalette = true;
        else
            plan.standardPalette = wanted;
    }
    const bool atBoxSize = s.stretchMode != smFast;
    plan.targetWidth = atBoxSize ? in.boxWidth : in.imageWidth;
    plan.targetHeight = atBoxSize ? in.boxHeight : in.imageHeight;
    return plan;
}

// The parameter has been moved from, so the time is read through clock_, which is declared earlier
// and is already set. Starting at percent 0 and the current time drops a first report of 0 percent
// and any report within the window of construction.
ProgressReportThrottle::ProgressReportThrottle(Clock clock)
    : clock_(std::move(clock)), lastPostTime_(clock_())
{
}

std::optional<int> ProgressReportThrottle::report(int step, int max)
{
    // The product needs 64 bits: step 30,000,000 times 100 would overflow an int. A max of 0
    // counts as finished.
    const int percent = max == 0 ? 100 : static_cast<int>(std::int64_t(step) * 100 / max);
    const std::int64_t now = clock_();
    // The windows are fixed slices of the clock, not distances: after a post at 149 ms one at 150
    // ms passes, but after a post at 100 ms one at 149 ms does not. Dropped reports are not kept
    // for later, so the final 100 can go missing.
    if (percent == lastPercent_ || now / 50 == lastPostTime_ / 50)
        return std::nullopt;
    lastPercent_ = percent;
    lastPostTime_ = now;
    return percent;
}

std::int64_t steadyMilliseconds() noexcept
{
    using namespace std::chrono;
    // The steady clock never runs backwards, and its arbitrary epoch does no harm because the
    // throttle only compares readings with each other.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

namespace {

void takeViewSettings(PixelGraphic& image, const DisplaySettings& s)
{
    image.SetStretchMode(s.stretchMode);
    image.SetDither(s.dither);
    image.SetDitherErrorLimit(s.ditherErrorLimit);
    image.SetDitherErrorLimitAuto(s.ditherErrorLimitAuto);
    image.SetDitherErrorLimitSoft(s.ditherErrorLimitSoft);
    image.SetRGBWeighting(s.rgbWeighting);
}

// A new image of that size, or nullptr when its pixels cannot be allocated.
std::unique_ptr<PixelGraphic> allocateImage(std::int64_t width, std::int64_t height, ColorResolution resolution)
{
    auto image = std::make_unique<PixelGraphic>();
    // Only a refused size or a lack of memory becomes nullptr; other exceptions reach the caller.
    try {
        image->SetSize(width, height, resolution);
    } catch (const InvalidSizeError&) {
        return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (image->GetEmpty())
        return nullptr;
    return image;
}

// Maps every pixel of an 8-bit intermediate of the target's size through one
// nearest-colour match per palette entry.
bool mapThroughTable(PixelGraphic& target, const PixelGraphic& from, const std::atomic<bool>& stop,
                     const std::function<void(int, int)>& rowDone)
{
    const bool cacheWas = target.GetUseColorCache();
    target.SetUseColorCache(false);
    // All 256 byte values have an entry, so a pixel beyond the palette's count maps to 0 instead
    // of reading past the table.
    std::vector<std::uint8_t> table(256, 0);
    for (int i = 0; i < from.GetPaletteCount(); ++i)
        table[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(target.NearestPaletteIndex(from.GetPaletteColor(i)));
    target.SetUseColorCache(cacheWas);
    const int width = target.GetWidth();
    const int height = target.GetHeight();
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = from.ScanLine(y);
        std::uint8_t* out = target.ScanLine(y);
        for (int x = 0; x < width; ++x)
            out[x] = table[in[x]];
        // The last row reports height - 1 of height - 1, which is 100 percent; a one-row image
        // passes max 0, which the throttle also turns into 100.
        rowDone(y, height - 1);
        if (stop.load(std::memory_order_relaxed))
            return false;
    }
    return true;
}

} // namespace

std::optional<DisplayCopyJob> prepareDisplayCopyJob(const PixelGraphic& source, const DisplaySettings& s,
                                                     const DisplayCopyRecipe& plan)
{
    DisplayCopyJob job;
    job.source = &source;
    job.target = allocateImage(plan.targetWidth, plan.targetHeight, plan.targetResolution);
    if (!job.target)
        return std::nullopt;
    if (plan.stretchFirst) {
        job.intermediate = allocateImage(plan.targetWidth, plan.targetHeight, ColorResolution::Bits24);
        if (job.intermediate)
            job.intermediate->SetStretchMode(s.stretchMode);
    }
    // If the intermediate could not be allocated, the build still goes ahead and stretches the
    // source straight into the target.
    job.stretchFirst = job.intermediate != nullptr;
    job.optimisedPalette = plan.optimisedPalette;
    if (plan.standardPalette != pNone)
        job.target->SetPaletteIdent(plan.standardPalette);
    else if (plan.copySourcePalette)
        job.target->CopyPalette(source);
    takeViewSettings(*job.target, s);
    return job;
}

std::unique_ptr<PixelGraphic> runDisplayCopyJob(DisplayCopyJob& job, const std::atomic<bool>& stop,
                                                 ProgressReportThrottle& throttle, const DisplayProgressHandler& progress)
{
    // A successful run moves the target out, so running the same job again ends here.
    if (!job.source || !job.target)
        return nullptr;
    // Only steps that run are counted: stretching, palette and mapping are stages 1, 2 and 3,
    // while a build with just the mapping has stage 1 alone.
    int stage = 1;
    auto stopped = [&] { return stop.load(std::memory_order_relaxed); };
    auto report = [&](int step, int max) {
        if (const std::optional<int> percent = throttle.report(step, max); percent && progress)
            progress(stage, *percent);
    };
    const ProgressHandler onProgress = [&](const void*, int step, int max, bool& abort) {
        report(step, max);
        abort = stopped();
    };
    PixelGraphic& target = *job.target;
    target.SetOnProgress(onProgress);
    if (job.intermediate)
        job.intermediate->SetOnProgress(onProgress);
    try {
        const PixelGraphic* from = job.source;
        if (!stopped() && job.stretchFirst) {
            job.intermediate->StretchFrom(*job.source);
            from = job.intermediate.get();
            ++stage;
        }
        if (!stopped() && job.optimisedPalette) {
            CreateOptimizedPalette(target, *from, 252, true);
            ++stage;
        }
        if (!stopped()) {
            // The table replaces pixels one for one, so it needs 8-bit input already at the
            // target's size. StretchFrom takes all other cases, including a pure colour
            // conversion.
            const bool tableMapping = job.optimisedPalette && from->GetColorResolution() == ColorResolution::Bits8
                                      && from->GetWidth() == target.GetWidth()
                                      && from->GetHeight() == target.GetHeight();
            if (tableMapping)
                mapThroughTable(target, *from, stop, report);
            else
                target.StretchFrom(*from);
            ++stage;
        }
    } catch (const std::exception&) {
        return nullptr;
    }
    // The handler refers to local variables of this function and must not stay in a copy that
    // outlives the call.
    target.SetOnProgress({});
    // Catches a stop during any stage, including a half-mapped target, so the result of
    // mapThroughTable need not be checked.
    if (stopped())
        return nullptr;
    return std::move(job.target);
}

} // namespace quiv
