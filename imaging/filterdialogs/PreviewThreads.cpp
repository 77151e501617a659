// The filter dialogs' preview workers: one makes the reduced source, the other filters it.
#include "imaging/filterdialogs/PreviewThreads.h"

#include "imaging/ImageFilter.h"
#include "imaging/PixelGraphic.h"

#include <QCoreApplication>

namespace quiv {

const QEvent::Type TFilterPreviewEvent::EventType = static_cast<QEvent::Type>(QEvent::registerEventType());

TFilterPreviewEvent::TFilterPreviewEvent(TKind kind, std::uint64_t generation, std::unique_ptr<TPixelGraphic> result)
    : QEvent(EventType), kind_(kind), generation_(generation), result_(std::move(result))
{
}

TFilterPreviewEvent::~TFilterPreviewEvent() = default;

std::unique_ptr<TPixelGraphic> TFilterPreviewEvent::TakeResult() noexcept
{
    return std::move(result_);
}

TPreviewWorker::~TPreviewWorker()
{
    Terminate();
    WaitFor();
}

void TPreviewWorker::Resume()
{
    if (!thread_.joinable())
        thread_ = std::thread(&TPreviewWorker::run, this);
}

void TPreviewWorker::WaitFor() noexcept
{
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

void TPreviewWorker::run() noexcept
{
    try {
        Execute();
    } catch (...) {
        // A failed preview simply shows nothing new.
    }
}

TCreateSrcPGThread::TCreateSrcPGThread(QObject* window, const TPixelGraphic& source, TPixelGraphic& target)
    : window_(window), source_(source), target_(target)
{
}

TCreateSrcPGThread::~TCreateSrcPGThread()
{
    Terminate();
    WaitFor();
}

void TCreateSrcPGThread::Execute()
{
    if (Terminated())
        return;
    target_.SetOnProgress([this](const void*, int, int, bool& abort) { abort = Terminated(); });
    target_.StretchFrom(source_);
    target_.SetOnProgress({});
    if (!Terminated())
        QCoreApplication::postEvent(window_, new TFilterPreviewEvent(TFilterPreviewEvent::SourceReady, 0, nullptr));
}

TCreateDestPGThread::TCreateDestPGThread() = default;

TCreateDestPGThread::TCreateDestPGThread(QObject* window, const TPixelGraphic& source,
                                         std::unique_ptr<TPGFilter> filter, std::uint64_t generation)
    : window_(window), source_(&source), filter_(std::move(filter)), generation_(generation)
{
}

TCreateDestPGThread::~TCreateDestPGThread()
{
    Terminate();
    WaitFor();
}

void TCreateDestPGThread::Execute()
{
    if (!filter_ || Terminated())
        return;
    auto result = std::make_unique<TPixelGraphic>();
    result->SetOnProgress([this](const void*, int, int, bool& abort) { abort = Terminated(); });
    result->ApplyFilter(*filter_, *source_);
    result->SetOnProgress({});
    filter_.reset();
    if (!Terminated())
        QCoreApplication::postEvent(window_, new TFilterPreviewEvent(TFilterPreviewEvent::ResultReady, generation_,
                                                                     std::move(result)));
}

} // namespace quiv
