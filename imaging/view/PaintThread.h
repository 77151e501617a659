// The view control's paint thread: builds a display copy and posts it to the view.
#pragma once

#include "imaging/view/DisplayCopy.h"

#include <QEvent>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

class QObject;

namespace quiv {

// A finished display copy on its way to the view; the receiver owns it once
// the event is handled. generation is that of the image it was built for.
class DisplayCopyMessage : public QEvent {
public:
    static QEvent::Type eventType();
    DisplayCopyMessage(std::unique_ptr<PixelGraphic> copy, std::uint64_t generation);
    std::unique_ptr<PixelGraphic> takeCopy() { return std::move(copy_); }
    std::uint64_t generation() const noexcept { return generation_; }

private:
    std::unique_ptr<PixelGraphic> copy_;
    std::uint64_t generation_;
};

// Progress of the build: stage (1, 2, ...) and percent (0 to 100).
class DisplayProgressMessage : public QEvent {
public:
    static QEvent::Type eventType();
    DisplayProgressMessage(int stage, int percent, std::uint64_t generation);
    int stage() const noexcept { return stage_; }
    int percent() const noexcept { return percent_; }
    std::uint64_t generation() const noexcept { return generation_; }

private:
    int stage_;
    int percent_;
    std::uint64_t generation_;
};

// One build. An idle thread object does nothing, so that terminating the
// current one and waiting for it is always a valid way to stop it. In post mode
// the work runs on its own thread and results and progress are posted to the
// receiver; otherwise Resume runs it on the caller's thread and hands the copy
// to the completion callback.
class DisplayCopyThread {
public:
    using Completion = std::function<void(std::unique_ptr<PixelGraphic>)>;

    DisplayCopyThread() = default;
    DisplayCopyThread(DisplayCopyJob job, QObject* receiver, std::uint64_t generation, bool postMode,
                         Completion completion);
    ~DisplayCopyThread();
    DisplayCopyThread(const DisplayCopyThread&) = delete;
    DisplayCopyThread& operator=(const DisplayCopyThread&) = delete;

    void Resume();
    void Terminate() noexcept { terminated_.store(true); }
    void WaitFor();
    bool Terminated() const noexcept { return terminated_.load(); }
    bool Idle() const noexcept { return idle_; }

private:
    void execute() noexcept;

    bool idle_ = true;
    bool postMode_ = false;
    QObject* receiver_ = nullptr;
    std::uint64_t generation_ = 0;
    DisplayCopyJob job_;
    Completion completion_;
    std::atomic<bool> terminated_{false};
    std::thread thread_;
};

} // namespace quiv
