/*
 * Shows a prompt request as a modal QMessageBox and returns the button pressed as a PromptAnswer.
 * The request's icon and button set are translated by switches, while single answers go through
 * one table that is read in both directions. A box is shown only on the application's own thread;
 * elsewhere, or with no application, the request's default answer is returned at once.
 */
#include "platform/MessageBoxPrompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <array>
#include <utility>

namespace quiv {
namespace {

// A new PromptAnswer needs a row here: without one, toButton() yields Ok and a press of its button
// comes back as the caller's fallback.
constexpr std::array<std::pair<PromptAnswer, QMessageBox::StandardButton>, 8> kButtons{{
    {PromptAnswer::Ok, QMessageBox::Ok},
    {PromptAnswer::Cancel, QMessageBox::Cancel},
    {PromptAnswer::Yes, QMessageBox::Yes},
    {PromptAnswer::No, QMessageBox::No},
    {PromptAnswer::Abort, QMessageBox::Abort},
    {PromptAnswer::Retry, QMessageBox::Retry},
    {PromptAnswer::Ignore, QMessageBox::Ignore},
    {PromptAnswer::All, QMessageBox::YesToAll},
}};

QMessageBox::StandardButton toButton(PromptAnswer answer)
{
    for (const auto& [a, b] : kButtons)
        if (a == answer)
            return b;
    return QMessageBox::Ok;
}

PromptAnswer toAnswer(int button, PromptAnswer fallback)
{
    for (const auto& [a, b] : kButtons)
        if (b == button)
            return a;
    return fallback;
}

QMessageBox::StandardButtons buttonsOf(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::Ok: return QMessageBox::Ok;
    case PromptButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case PromptButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case PromptButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case PromptButtons::YesNoAll: return QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll;
    case PromptButtons::OkAll: return QMessageBox::Ok | QMessageBox::YesToAll;
    }
    // Reached only by a value outside the cases above; the box then still has a button to close
    // it.
    return QMessageBox::Ok;
}

QMessageBox::Icon iconOf(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::None: return QMessageBox::NoIcon;
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Warning: return QMessageBox::Warning;
    case PromptIcon::Error: return QMessageBox::Critical;
    case PromptIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

PromptAnswer MessageBoxPrompts::ask(const PromptRequest& request)
{
    auto* app = QApplication::instance();
    // Qt widgets may be used only on the GUI thread, so a worker thread gets the default answer
    // without anyone being asked.
    if (!app || QThread::currentThread() != app->thread())
        return defaultAnswerOf(request);

    QMessageBox box(iconOf(request.icon), request.caption, request.text, buttonsOf(request.buttons),
                    QApplication::activeWindow());
    box.setDefaultButton(toButton(request.defaultAnswer));
    // YesToAll stands for All in both YesNoAll and OkAll; the new label also suits the set that
    // has no Yes button.
    if (QAbstractButton* all = box.button(QMessageBox::YesToAll))
        all->setText(QStringLiteral("All"));
    // Closing the box or pressing Esc is "No" where there is one, never "All".
    if (QAbstractButton* no = box.button(QMessageBox::No))
        box.setEscapeButton(no);
    // exec() blocks until the box closes and returns the value of the standard button. With
    // YesNoCancel, Esc therefore arrives as No, not Cancel; a value missing from the table becomes
    // the default answer.
    return toAnswer(box.exec(), defaultAnswerOf(request));
}

} // namespace quiv
