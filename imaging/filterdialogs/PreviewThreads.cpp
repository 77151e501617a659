// The filter dialogs' preview workers: one makes the reduced source, the other filters it.
#include "imaging/filterdialogs/PreviewThreads.h"

#include "imaging/ImageFilter.h"
#include "imaging/PixelGraphic.h"

#include <QCoreApplication>

namespace quiv {

// Registered once for the process during static initialisation, which gives a number no other
// registered Qt event type has.
const QEvent::Type FilterPreviewMessage::EventType = static_cast<QEvent::Type>(QEvent::registerEventType());

FilterPreviewMessage::FilterPreviewMessage(PreviewResultKind kind, std::uint64_t generation, std::unique_ptr<PixelGraphic> result)
    : QEvent(EventType), kind_(kind), generation_(generation), result_(std::move(result))
{
}

FilterPreviewMessage::~FilterPreviewMessage() = default;

// Hands over ownership, so a second call returns null. A SourceReady message carries no result and
// gives null from the start.
std::unique_ptr<PixelGraphic> FilterPreviewMessage::TakeResult() noexcept
{
    return std::move(result_);
}

PreviewWorker::~PreviewWorker()
{
    // Destroying a std::thread that is still joinable ends the program, so the worker is stopped
    // and joined first.
    Terminate();
    WaitFor();
}

void PreviewWorker::Resume()
{
    // A second call does nothing while the thread has not been joined, even if Execute has already
    // finished.
    if (!thread_.joinable())
        thread_ = std::thread(&PreviewWorker::run, this);
}

void PreviewWorker::WaitFor() noexcept
{
    // A thread that joined itself would make join throw, and in this noexcept function that would
    // end the program.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

void PreviewWorker::run() noexcept
{
    try {
        Execute();
    } catch (...) {
        // A failed preview simply shows nothing new.
    }
}

PreviewSourceWorker::PreviewSourceWorker(QObject* window, const PixelGraphic& source, PixelGraphic& target)
    : window_(window), source_(source), target_(target)
{
}

PreviewSourceWorker::~PreviewSourceWorker()
{
    // Repeated in the derived destructor because Execute uses this class's members, which are gone
    // by the time the base destructor runs. The base's own wait then finds nothing to join.
    Terminate();
    WaitFor();
}

void PreviewSourceWorker::Execute()
{
    if (Terminated())
        return;
    // Lets Terminate cut a long stretch short, so that WaitFor need not sit through all of it.
    target_.SetOnProgress([this](const void*, int, int, bool& abort) { abort = Terminated(); });
    target_.StretchFrom(source_);
    // The target belongs to the caller and can outlive this worker, while the callback holds this.
    target_.SetOnProgress({});
    // After a stop the target may be incomplete, so it is not announced. The posted event belongs
    // to Qt, which delivers it in the window's thread.
    if (!Terminated())
        QCoreApplication::postEvent(window_, new FilterPreviewMessage(FilterPreviewMessage::SourceReady, 0, nullptr));
}

PreviewResultWorker::PreviewResultWorker() = default;

// Keeps a bare pointer to the source, which must stay alive and unchanged until the worker has
// been joined; the filter is owned.
PreviewResultWorker::PreviewResultWorker(QObject* window, const PixelGraphic& source,
                                         std::unique_ptr<ImageFilter> filter, std::uint64_t generation)
    : window_(window), source_(&source), filter_(std::move(filter)), generation_(generation)
{
}

PreviewResultWorker::~PreviewResultWorker()
{
    Terminate();
    WaitFor();
}

void PreviewResultWorker::Execute()
{
    // An idle worker has no filter, and neither has one that has already run.
    if (!filter_ || Terminated())
        return;
    auto result = std::make_unique<PixelGraphic>();
    result->SetOnProgress([this](const void*, int, int, bool& abort) { abort = Terminated(); });
    result->ApplyFilter(*filter_, *source_);
    result->SetOnProgress({});
    filter_.reset();
    // The generation travels with the result so that the receiver can tell an outdated preview
    // from the current one.
    if (!Terminated())
        QCoreApplication::postEvent(window_, new FilterPreviewMessage(FilterPreviewMessage::ResultReady, generation_,
                                                                     std::move(result)));
}

} // namespace quiv
