#include "browser/display/ImageLoader.h"

#include "browser/display/FitZoom.h"
#include "imaging/JpegScaledDecode.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingWarnings.h"
#include "imaging/PixelGraphic.h"
#include "platform/FileIdentity.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <optional>

namespace quiv {

namespace {

constexpr std::chrono::milliseconds RepeatedStepReportInterval{100};

// The type numbers are handed out at run time, so customEvent compares them with if instead of a
// switch.
const QEvent::Type kProgressEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kFinishedEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Events name their decode by its ticket.
struct ProgressEvent : QEvent {
    ProgressEvent(std::uint64_t ticket, int step, int max)
        : QEvent(kProgressEvent), ticket(ticket), step(step), max(max)
    {
    }
    std::uint64_t ticket;
    int step;
    int max;
};

struct FinishedEvent : QEvent {
    FinishedEvent(std::uint64_t ticket, std::unique_ptr<ImageLoadResult> result)
        : QEvent(kFinishedEvent), ticket(ticket), result(std::move(result))
    {
    }
    std::uint64_t ticket;
    std::unique_ptr<ImageLoadResult> result;
};

// What tells a file changed on disk since its decode began: a save that
// renames a new file into place changes its identity, one in place its date
// or size.
struct FileStamp {
    std::optional<FileIdentity> identity;
    QDateTime modified;
    qint64 size = -1;

    static FileStamp of(const QString& file)
    {
        const QFileInfo info(file);
        return info.exists() ? FileStamp{fileIdentity(file), info.lastModified(), info.size()} : FileStamp{};
    }
    bool operator==(const FileStamp&) const = default;
};

// The picture reduced to an optimised palette of at most 252 colours with the
// system colours added, for a screen of 256 colours.
void reduceTo252Colours(PixelGraphic& picture)
{
    PixelGraphic reduced;
    reduced.SetOnProgress(picture.GetOnProgress());
    reduced.SetSize(picture.GetWidth(), picture.GetHeight(), ColorResolution::Bits8);
    CreateOptimizedPalette(reduced, picture, 252, true);
    reduced.StretchFrom(picture);
    picture.Assign(&reduced);
}

} // namespace

// One decode on its own thread; destroying it stops the decode and waits for
// the thread.
struct ImageLoader::Decode {
    ImageLoadRequest request;
    std::uint64_t ticket = 0;
    std::uint64_t generation = 0; // the load's generation, once it is the load
    FileStamp stamp;
    std::atomic<bool> stop{false};
    std::thread worker;
    // A decode ahead that has ended, kept until its load.
    std::unique_ptr<ImageLoadResult> result;

    ~Decode()
    {
        stop = true;
        if (worker.joinable())
            worker.join();
    }
};

ImageLoader::ImageLoader(QObject* parent) : QObject(parent) {}

ImageLoader::~ImageLoader()
{
    stop();
    ahead_.reset();
    load_.reset();
    retired_.clear();
}

std::uint64_t ImageLoader::start(ImageLoadRequest request)
{
    abandon();
    wait();
    if (canTakeOver(request)) {
        load_ = std::move(ahead_);
    } else {
        retire(ahead_);
        load_ = launch(std::move(request));
    }
    load_->generation = generation_;
    running_ = true;
    if (load_->result)
        post(new FinishedEvent(load_->ticket, std::move(load_->result)));
    return generation_;
}

void ImageLoader::stop()
{
    if (load_)
        load_->stop = true;
}

void ImageLoader::abandon()
{
    stop();
    ++generation_;
    running_ = false;
}

void ImageLoader::wait()
{
    if (load_ && load_->worker.joinable())
        load_->worker.join();
}

void ImageLoader::decodeAhead(ImageLoadRequest request)
{
    if (canTakeOver(request))
        return;
    retire(ahead_);
    ahead_ = launch(std::move(request));
}

void ImageLoader::dropDecodeAhead()
{
    retire(ahead_);
}

// A decode no longer wanted is told to stop; the GUI thread does not wait
// for it, its thread is joined when its last event comes in.
void ImageLoader::retire(std::unique_ptr<Decode>& decode)
{
    if (!decode)
        return;
    decode->stop = true;
    if (decode->worker.joinable())
        retired_.push_back(std::move(decode));
    decode.reset();
}

QString ImageLoader::fileAhead() const
{
    return ahead_ ? ahead_->request.file : QString();
}

bool ImageLoader::decodedAhead() const
{
    return ahead_ && ahead_->result;
}

std::unique_ptr<ImageLoader::Decode> ImageLoader::launch(ImageLoadRequest request)
{
    auto decode = std::make_unique<Decode>();
    decode->stamp = FileStamp::of(request.file);
    decode->request = std::move(request);
    decode->ticket = ++nextTicket_;
    decode->worker = std::thread(&ImageLoader::run, this, std::ref(*decode));
    return decode;
}

// A decode ahead serves a load of the same request while the file is as it
// was; a stopped one has not got the whole picture.
bool ImageLoader::canTakeOver(const ImageLoadRequest& request) const
{
    if (!ahead_ || ahead_->request != request || ahead_->stamp != FileStamp::of(request.file))
        return false;
    return !ahead_->result || ahead_->result->outcome != ImageLoadResult::Outcome::Stopped;
}

void ImageLoader::post(QEvent* event)
{
    // postEvent may be called from any thread and takes ownership of the event.
    QCoreApplication::postEvent(this, event);
}

void ImageLoader::run(Decode& decode)
{
    auto result = std::make_unique<ImageLoadResult>();
    result->file = decode.request.file;
    try {
        decodeInto(decode, *result);
    } catch (const UnknownFileFormatError&) {
        result->outcome = ImageLoadResult::Outcome::UnknownFormat;
    } catch (...) {
        result->outcome = ImageLoadResult::Outcome::Failed;
    }
    // A reader may end a stopped decode with an error of its own; what it
    // decoded until then is kept.
    if (decode.stop)
        result->outcome = ImageLoadResult::Outcome::Stopped;
    using Outcome = ImageLoadResult::Outcome;
    if (result->outcome == Outcome::UnknownFormat || result->outcome == Outcome::Failed)
        result->picture.reset();
    post(new FinishedEvent(decode.ticket, std::move(result)));
}

void ImageLoader::decodeInto(Decode& decode, ImageLoadResult& result)
{
    const ImageLoadRequest& request = decode.request;
    ScopedOffGuiWarnings warnings(OffGuiWarnings::Ignore);
    result.picture = std::make_unique<PixelGraphic>();
    PixelGraphic& picture = *result.picture;
    int lastPercent = -1;
    auto lastReport = std::chrono::steady_clock::now();
    picture.SetOnProgress([&](const void*, int step, int max, bool& abort) {
        if (decode.stop) {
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
            post(new ProgressEvent(decode.ticket, step, max));
        }
    });
    // The handler refers to this frame; the picture outlives it.
    struct HandlerReset {
        PixelGraphic& picture;
        ~HandlerReset() { picture.SetOnProgress(nullptr); }
    } handlerReset{picture};

    if (request.route == LoadRoute::Jpeg) {
        JpegScaledDecodeOptions options;
        if (request.fast) {
            options.bestSpeed = true;
            options.chooseReduction = [&](int width, int height) {
                const fitzoom::FastScale fast = fitzoom::computeFastScale(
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
        if (request.colours256 && !decode.stop && !picture.GetEmpty())
            reduceTo252Colours(picture);
    }
    result.outcome = decode.stop         ? ImageLoadResult::Outcome::Stopped
                     : picture.GetEmpty() ? ImageLoadResult::Outcome::Failed
                                          : ImageLoadResult::Outcome::Done;
}

void ImageLoader::customEvent(QEvent* event)
{
    const bool forTheLoad = [&] {
        const auto ticket = event->type() == kProgressEvent ? static_cast<ProgressEvent*>(event)->ticket
                                                            : static_cast<FinishedEvent*>(event)->ticket;
        return load_ && load_->ticket == ticket && load_->generation == generation_;
    }();
    if (event->type() == kProgressEvent) {
        const auto* report = static_cast<ProgressEvent*>(event);
        if (forTheLoad)
            emit progress(generation_, report->step, report->max);
    } else if (event->type() == kFinishedEvent) {
        auto* finish = static_cast<FinishedEvent*>(event);
        const auto retired = std::find_if(retired_.begin(), retired_.end(),
                                          [finish](const auto& decode) { return decode->ticket == finish->ticket; });
        if (retired != retired_.end()) {
            retired_.erase(retired);
            return;
        }
        if (ahead_ && ahead_->ticket == finish->ticket) {
            ahead_->worker.join();
            ahead_->result = std::move(finish->result);
            return;
        }
        if (!forTheLoad)
            return;
        running_ = false;
        finish->result->generation = generation_;
        emit finished(std::shared_ptr<ImageLoadResult>(std::move(finish->result)));
    }
}

} // namespace quiv
