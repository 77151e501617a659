// The filter dialogs' preview workers: one makes the reduced source, the other filters it.
#pragma once

#include <QEvent>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

class QObject;

namespace quiv {

class ImageFilter;
class PixelGraphic;

// Posted by the preview workers to their window. A result travels with the
// event and is freed with it when nobody takes it (a window that closed first).
class FilterPreviewMessage : public QEvent {
public:
    static const QEvent::Type EventType;
    enum PreviewResultKind : std::uint8_t { SourceReady = 1, ResultReady = 2 };

    FilterPreviewMessage(PreviewResultKind kind, std::uint64_t generation, std::unique_ptr<PixelGraphic> result);
    ~FilterPreviewMessage() override;

    PreviewResultKind Kind() const noexcept { return kind_; }
    std::uint64_t Generation() const noexcept { return generation_; }
    std::unique_ptr<PixelGraphic> TakeResult() noexcept;

private:
    PreviewResultKind kind_;
    std::uint64_t generation_;
    std::unique_ptr<PixelGraphic> result_;
};

// A worker with a stop flag. One that was never resumed is idle: terminating
// it and waiting for it return at once. No exception leaves the worker; one
// that fails ends without posting anything.
class PreviewWorker {
public:
    PreviewWorker() = default;
    virtual ~PreviewWorker();
    PreviewWorker(const PreviewWorker&) = delete;
    PreviewWorker& operator=(const PreviewWorker&) = delete;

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
class PreviewSourceWorker : public PreviewWorker {
public:
    PreviewSourceWorker(QObject* window, const PixelGraphic& source, PixelGraphic& target);
    ~PreviewSourceWorker() override;

protected:
    void Execute() override;

private:
    QObject* window_;
    const PixelGraphic& source_;
    PixelGraphic& target_;
};

// Applies its own filter to the reduced source and posts the result.
class PreviewResultWorker : public PreviewWorker {
public:
    // An idle worker.
    PreviewResultWorker();
    PreviewResultWorker(QObject* window, const PixelGraphic& source, std::unique_ptr<ImageFilter> filter,
                        std::uint64_t generation);
    ~PreviewResultWorker() override;

protected:
    void Execute() override;

private:
    QObject* window_ = nullptr;
    const PixelGraphic* source_ = nullptr;
    std::unique_ptr<ImageFilter> filter_;
    std::uint64_t generation_ = 0;
};

} // namespace quiv
