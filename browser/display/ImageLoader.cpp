#include "browser/display/ImageLoader.h"

#include "browser/display/FitZoom.h"
#include "imaging/JpegScaledDecode.h"
#include "imaging/PGExceptions.h"
#include "imaging/PGWarnings.h"
#include "imaging/PixelGraphic.h"

#include <QCoreApplication>
#include <QEvent>

#include <chrono>

namespace quiv {

namespace {

constexpr std::chrono::milliseconds RepeatedStepReportInterval{100};

const QEvent::Type kProgressEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kFinishedEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

struct ProgressEvent : QEvent {
    ProgressEvent(std::uint64_t generation, int step, int max)
        : QEvent(kProgressEvent), generation(generation), step(step), max(max)
    {
    }
    std::uint64_t generation;
    int step;
    int max;
};

struct FinishedEvent : QEvent {
    explicit FinishedEvent(std::unique_ptr<ImageLoadResult> result)
        : QEvent(kFinishedEvent), result(std::move(result))
    {
    }
    std::unique_ptr<ImageLoadResult> result;
};

// The picture reduced to an optimised palette of at most 252 colours with the
// system colours added, for a screen of 256 colours.
void reduceTo252Colours(TPixelGraphic& picture)
{
    TPixelGraphic reduced;
    reduced.SetOnProgress(picture.GetOnProgress());
    reduced.SetSize(picture.GetWidth(), picture.GetHeight(), TColorResolution::Bits8);
    CreateOptimizedPalette(reduced, picture, 252, true);
    reduced.StretchFrom(picture);
    picture.Assign(&reduced);
}

} // namespace

ImageLoader::ImageLoader(QObject* parent) : QObject(parent) {}

ImageLoader::~ImageLoader()
{
    stopRequested_ = true;
    wait();
}

std::uint64_t ImageLoader::start(ImageLoadRequest request)
{
    abandon();
    wait();
    stopRequested_ = false;
    running_ = true;
    worker_ = std::thread(&ImageLoader::run, this, std::move(request), generation_);
    return generation_;
}

void ImageLoader::stop()
{
    stopRequested_ = true;
}

void ImageLoader::abandon()
{
    stopRequested_ = true;
    ++generation_;
    running_ = false;
}

void ImageLoader::wait()
{
    if (worker_.joinable())
        worker_.join();
}

void ImageLoader::post(QEvent* event)
{
    QCoreApplication::postEvent(this, event);
}

void ImageLoader::run(ImageLoadRequest request, std::uint64_t generation)
{
    auto result = std::make_unique<ImageLoadResult>();
    result->generation = generation;
    result->file = request.file;
    try {
        decode(request, *result);
    } catch (const EPGUnknownFileFormat&) {
        result->outcome = ImageLoadResult::Outcome::UnknownFormat;
    } catch (...) {
        result->outcome = ImageLoadResult::Outcome::Failed;
    }
    // A reader may end a stopped decode with an error of its own; what it
    // decoded until then is kept.
    if (stopRequested_)
        result->outcome = ImageLoadResult::Outcome::Stopped;
    using Outcome = ImageLoadResult::Outcome;
    if (result->outcome == Outcome::UnknownFormat || result->outcome == Outcome::Failed)
        result->picture.reset();
    post(new FinishedEvent(std::move(result)));
}

void ImageLoader::decode(const ImageLoadRequest& request, ImageLoadResult& result)
{
    ScopedOffGuiWarnings warnings(OffGuiWarnings::Ignore);
    result.picture = std::make_unique<TPixelGraphic>();
    TPixelGraphic& picture = *result.picture;
    int lastPercent = -1;
    auto lastReport = std::chrono::steady_clock::now();
    picture.SetOnProgress([&](const void*, int step, int max, bool& abort) {
        if (stopRequested_) {
            abort = true;
            return;
        }
        // A reader may give one step again and again while it works (a
        // metafile while its records play); the window still hears from it
        // now and then, since a stop asked for there takes effect when a
        // step comes in.
        const int percent = fitzoom::progressPercent(step, max);
        const auto now = std::chrono::steady_clock::now();
        if (percent != lastPercent || now - lastReport >= RepeatedStepReportInterval) {
            lastPercent = percent;
            lastReport = now;
            post(new ProgressEvent(result.generation, step, max));
        }
    });
    // The handler refers to this frame; the picture outlives it.
    struct HandlerReset {
        TPixelGraphic& picture;
        ~HandlerReset() { picture.SetOnProgress(nullptr); }
    } handlerReset{picture};

    if (request.route == LoadRoute::Jpeg) {
        JpegScaledDecodeOptions options;
        if (request.fast) {
            options.bestSpeed = true;
            options.chooseReduction = [&](int width, int height) {
                const fitzoom::FastScale fast = fitzoom::calculatefast(
                    request.fastMode, width, height, request.panel.width(), request.panel.height());
                result.fastScaled = true;
                result.fastScale = fast.scale;
                result.shrink = fast.shrink;
                return static_cast<JpegReduction>(fast.scale);
            };
        }
        decodeJpegFileScaled(request.file, picture, options);
    } else {
        picture.SetFastLoad(request.fast);
        picture.LoadFromFile(request.file);
        if (request.colours256 && !stopRequested_ && !picture.GetEmpty())
            reduceTo252Colours(picture);
    }
    result.outcome = stopRequested_      ? ImageLoadResult::Outcome::Stopped
                     : picture.GetEmpty() ? ImageLoadResult::Outcome::Failed
                                          : ImageLoadResult::Outcome::Done;
}

void ImageLoader::customEvent(QEvent* event)
{
    if (event->type() == kProgressEvent) {
        const auto* report = static_cast<ProgressEvent*>(event);
        if (report->generation == generation_)
            emit progress(report->generation, report->step, report->max);
    } else if (event->type() == kFinishedEvent) {
        auto* finish = static_cast<FinishedEvent*>(event);
        if (finish->result->generation != generation_)
            return;
        running_ = false;
        emit finished(std::shared_ptr<ImageLoadResult>(std::move(finish->result)));
    }
}

} // namespace quiv
