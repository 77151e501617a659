// The filter dialogs' preview workers: one makes the reduced source, the other filters it.
#pragma once

#include <QEvent>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

class QObject;

namespace quiv {

class TPGFilter;
class TPixelGraphic;

// Posted by the preview workers to their window. A result travels with the
// event and is freed with it when nobody takes it (a window that closed first).
class TFilterPreviewEvent : public QEvent {
public:
    static const QEvent::Type EventType;
    enum TKind : std::uint8_t { SourceReady = 1, ResultReady = 2 };

    TFilterPreviewEvent(TKind kind, std::uint64_t generation, std::unique_ptr<TPixelGraphic> result);
    ~TFilterPreviewEvent() override;

    TKind Kind() const noexcept { return kind_; }
    std::uint64_t Generation() const noexcept { return generation_; }
    std::unique_ptr<TPixelGraphic> TakeResult() noexcept;

private:
    TKind kind_;
    std::uint64_t generation_;
    std::unique_ptr<TPixelGraphic> result_;
};

// A worker with a stop flag. One that was never resumed is idle: terminating
// it and waiting for it return at once. No exception leaves the worker; one
// that fails ends without posting anything.
class TPreviewWorker {
public:
    TPreviewWorker() = default;
    virtual ~TPreviewWorker();
    TPreviewWorker(const TPreviewWorker&) = delete;
    TPreviewWorker& operator=(const TPreviewWorker&) = delete;

    void Resume();
    void Terminate() noexcept { terminated_ = true; }
    void WaitFor() noexcept;
    bool Terminated() const noexcept { return terminated_; }

protected:
    virtual void Execute() = 0;

private:
    void run() noexcept;

    std::atomic<bool> terminated_{false};
    std::thread thread_;
};

// Stretches the source into the reduced source, then posts SourceReady.
class TCreateSrcPGThread : public TPreviewWorker {
public:
    TCreateSrcPGThread(QObject* window, const TPixelGraphic& source, TPixelGraphic& target);
    ~TCreateSrcPGThread() override;

protected:
    void Execute() override;

private:
    QObject* window_;
    const TPixelGraphic& source_;
    TPixelGraphic& target_;
};

// Applies its own filter to the reduced source and posts the result.
class TCreateDestPGThread : public TPreviewWorker {
public:
    // An idle worker.
    TCreateDestPGThread();
    TCreateDestPGThread(QObject* window, const TPixelGraphic& source, std::unique_ptr<TPGFilter> filter,
                        std::uint64_t generation);
    ~TCreateDestPGThread() override;

protected:
    void Execute() override;

private:
    QObject* window_ = nullptr;
    const TPixelGraphic* source_ = nullptr;
    std::unique_ptr<TPGFilter> filter_;
    std::uint64_t generation_ = 0;
};

} // namespace quiv
