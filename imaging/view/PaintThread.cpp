// The view control's paint thread: builds a display copy and posts it to the view.
#include "imaging/view/PaintThread.h"

#include <QCoreApplication>

namespace quiv {

// Runs one display copy build and delivers its result, either as Qt events posted from a worker
// thread or through a callback on the caller's thread. The constructor only stores the job; Resume
// starts execute, which passes terminated_ to the build so that Terminate can ask it to stop.
// Events carry the generation given at construction. The destructor terminates and joins, so the
// worker has ended before the members it uses are destroyed.
QEvent::Type TDisplayCopyEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

TDisplayCopyEvent::TDisplayCopyEvent(std::unique_ptr<TPixelGraphic> copy, std::uint64_t generation)
    : QEvent(eventType()), copy_(std::move(copy)), generation_(generation)
{
}

QEvent::Type TDisplayProgressEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

TDisplayProgressEvent::TDisplayProgressEvent(int stage, int percent, std::uint64_t generation)
    : QEvent(eventType()), stage_(stage), percent_(percent), generation_(generation)
{
}

TCreatePaintPGThread::TCreatePaintPGThread(TDisplayCopyJob job, QObject* receiver, std::uint64_t generation,
                                           bool postMode, Completion completion)
    : idle_(false), postMode_(postMode), receiver_(receiver), generation_(generation), job_(std::move(job)),
      completion_(std::move(completion))
{
    // Both event types are registered here, on the GUI thread.
    TDisplayCopyEvent::eventType();
    TDisplayProgressEvent::eventType();
}

TCreatePaintPGThread::~TCreatePaintPGThread()
{
    Terminate();
    WaitFor();
}

void TCreatePaintPGThread::Resume()
{
    // An idle object has no job to run. Assigning to a joinable std::thread would end the program,
    // so a second Resume before WaitFor does nothing.
    if (idle_ || thread_.joinable())
        return;
    if (postMode_)
        thread_ = std::thread([this] { execute(); });
    else
        execute();
}

void TCreatePaintPGThread::WaitFor()
{
    if (thread_.joinable())
        thread_.join();
}

void TCreatePaintPGThread::execute() noexcept
{
    try {
        TProgressThrottle throttle(steadyMilliseconds);
        TDisplayProgress progress;
        if (postMode_)
            progress = [this](int stage, int percent) {
                // postEvent may be called from any thread and takes ownership of the event.
                QCoreApplication::postEvent(receiver_, new TDisplayProgressEvent(stage, percent, generation_));
            };
        std::unique_ptr<TPixelGraphic> copy = runDisplayCopyJob(job_, terminated_, throttle, progress);
        job_.intermediate.reset();
        // A build stopped late may still return a copy; it is dropped here, not delivered.
        if (!copy || Terminated())
            return;
        if (postMode_)
            QCoreApplication::postEvent(receiver_, new TDisplayCopyEvent(std::move(copy), generation_));
        else if (completion_)
            completion_(std::move(copy));
    } catch (...) {
        // The build ends without a result; the view keeps its frame until the next one.
    }
}

} // namespace quiv

