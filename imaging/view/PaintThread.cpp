// The view control's paint thread: builds a display copy and posts it to the view.
#include "imaging/view/PaintThread.h"

#include <QCoreApplication>

namespace quiv {

// Runs one display copy build and delivers the result either as Qt events or through a callback.
// Resume starts execute on a new thread in post mode and on the caller's thread otherwise. There
// execute hands the job, the stop flag and a progress handler to runDisplayCopyJob. Posted
// messages carry the generation given to the constructor, so the receiver can match them to an
// image.
QEvent::Type DisplayCopyMessage::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

DisplayCopyMessage::DisplayCopyMessage(std::unique_ptr<PixelGraphic> copy, std::uint64_t generation)
    : QEvent(eventType()), copy_(std::move(copy)), generation_(generation)
{
}

QEvent::Type DisplayProgressMessage::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

DisplayProgressMessage::DisplayProgressMessage(int stage, int percent, std::uint64_t generation)
    : QEvent(eventType()), stage_(stage), percent_(percent), generation_(generation)
{
}

DisplayCopyThread::DisplayCopyThread(DisplayCopyJob job, QObject* receiver, std::uint64_t generation,
                                           bool postMode, Completion completion)
    : idle_(false), postMode_(postMode), receiver_(receiver), generation_(generation), job_(std::move(job)),
      completion_(std::move(completion))
{
    // Both event types are registered here, on the GUI thread.
    DisplayCopyMessage::eventType();
    DisplayProgressMessage::eventType();
}

DisplayCopyThread::~DisplayCopyThread()
{
    // The stop flag is set before the join so that the build can end early. The join must come
    // before the members go away, because execute uses them through this and destroying a joinable
    // std::thread ends the program.
    Terminate();
    WaitFor();
}

void DisplayCopyThread::Resume()
{
    // Assigning a new thread over a joinable one would call std::terminate.
    if (idle_ || thread_.joinable())
        return;
    if (postMode_)
        thread_ = std::thread([this] { execute(); });
    else
        execute();
}

void DisplayCopyThread::WaitFor()
{
    if (thread_.joinable())
        thread_.join();
}

void DisplayCopyThread::execute() noexcept
{
    try {
        ProgressReportThrottle throttle(steadyMilliseconds);
        DisplayProgressHandler progress;
        if (postMode_)
            progress = [this](int stage, int percent) {
                QCoreApplication::postEvent(receiver_, new DisplayProgressMessage(stage, percent, generation_));
            };
        std::unique_ptr<PixelGraphic> copy = runDisplayCopyJob(job_, terminated_, throttle, progress);
        job_.intermediate.reset();
        // A stop seen here drops even a finished copy; one requested after this check no longer
        // holds back the delivery.
        if (!copy || Terminated())
            return;
        if (postMode_)
            QCoreApplication::postEvent(receiver_, new DisplayCopyMessage(std::move(copy), generation_));
        else if (completion_)
            completion_(std::move(copy));
    } catch (...) {
        // The build ends without a result; the view keeps its frame until the next one.
    }
}

} // namespace quiv

