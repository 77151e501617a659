/*
 * Turns a warning action into a go-on or refuse answer. The two box actions ask through the
 * prompts on the GUI thread; on other threads a thread-local setting answers without a box, so one
 * worker's choice leaves other threads alone. The scoped guard swaps that setting and puts the
 * earlier value back, so guards can nest.
 */
#include "imaging/ImagingWarnings.h"

#include "platform/Prompts.h"

#include <QCoreApplication>
#include <QThread>

namespace quiv {

namespace {
thread_local OffGuiWarnings threadOffGuiWarnings = OffGuiWarnings::Ignore;

bool onGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // Without an application object no thread counts as the GUI thread, so no box is tried.
    return app && QThread::currentThread() == app->thread();
}

bool askWarning(const QString& caption, const QString& text, PromptButtons buttons)
{
    if (!onGuiThread())
        return threadOffGuiWarnings == OffGuiWarnings::Ignore;
    const PromptAnswer answer = ask(caption, text, PromptIcon::Warning, buttons, PromptAnswer::Ok);
    // A box with only OK continues however it is closed.
    return buttons == PromptButtons::Ok || answer == PromptAnswer::Ok;
}
} // namespace

bool applyWarningAction(WarningAction action, const QString& caption, const QString& text)
{
    switch (action) {
    case pgwaIgnore:
        return true;
    case pgwaOKBox:
        return askWarning(caption, text, PromptButtons::Ok);
    case pgwaOKCancelBox:
        return askWarning(caption, text, PromptButtons::OkCancel);
    case pgwaRaise:
        return false;
    }
    return false;
}

OffGuiWarnings offGuiWarnings() noexcept
{
    return threadOffGuiWarnings;
}

void setOffGuiWarnings(OffGuiWarnings behaviour) noexcept
{
    threadOffGuiWarnings = behaviour;
}

ScopedOffGuiWarnings::ScopedOffGuiWarnings(OffGuiWarnings behaviour) noexcept
    : previous_(threadOffGuiWarnings)
{
    threadOffGuiWarnings = behaviour;
}

ScopedOffGuiWarnings::~ScopedOffGuiWarnings()
{
    threadOffGuiWarnings = previous_;
}

} // namespace quiv
