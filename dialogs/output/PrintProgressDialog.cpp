// The printing-progress window with its Cancel button.
#include "dialogs/output/PrintProgressDialog.h"

#include "dialogs/output/ThumbnailPageRenderer.h"
#include "foundation/core/AppCaption.h"
#include "platform/Prompts.h"

#include <QLabel>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

namespace quiv {

// Shows the printing message and lets the user cancel. The newest window registers itself through
// current(), so printing code can reach it by the static methods without holding a pointer.
// Cancelling works on shared state: a flag that print loops test, and the printer set by
// setPrintingJob.
PrintProgressDialog::PrintProgressDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Printinfodlg"));
    setWindowTitle(QStringLiteral("Printing.."));
    printinfolabel = new QLabel(this);
    printinfolabel->setObjectName(QStringLiteral("printinfolabel"));
    printinfolabel->setWordWrap(true);
    Cancelbtn = new QToolButton(this);
    Cancelbtn->setObjectName(QStringLiteral("Cancelbtn"));
    Cancelbtn->setText(QStringLiteral("Cancel"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(printinfolabel);
    column->addWidget(Cancelbtn, 0, Qt::AlignHCenter);
    setMinimumWidth(360);
    connect(Cancelbtn, &QToolButton::clicked, this, &PrintProgressDialog::askToCancel);
    current() = this;
}

PrintProgressDialog::~PrintProgressDialog() = default;

QPointer<PrintProgressDialog>& PrintProgressDialog::current()
{
    // A QPointer turns null by itself when the window is destroyed, so active() never returns a
    // dangling pointer.
    static QPointer<PrintProgressDialog> window;
    return window;
}

QPrinter*& PrintProgressDialog::printingJob()
{
    // A plain pointer that isn't owned here: whoever sets it must set it back to null before the
    // printer goes away.
    static QPrinter* printer = nullptr;
    return printer;
}

PrintProgressDialog* PrintProgressDialog::active()
{
    return current().data();
}

void PrintProgressDialog::tellActive(const QString& text)
{
    if (PrintProgressDialog* window = active())
        window->printinfolabel->setText(text);
}

void PrintProgressDialog::setPrintingJob(QPrinter* printer)
{
    printingJob() = printer;
}

void PrintProgressDialog::AskCancelPrinting()
{
    if (ask(appCaption(), QStringLiteral("Cancel Printing?"), PromptIcon::Question, PromptButtons::YesNo,
            PromptAnswer::No)
        != PromptAnswer::Yes)
        return;
    // The flag stops further copies even when no job is set; abort() ends the one now printing.
    thumbnailRunFlags().printingAbort = true;
    if (QPrinter* printer = printingJob())
        printer->abort();
    // Hides directly, because reject() is overridden to ask the question again.
    hide();
}

} // namespace quiv
