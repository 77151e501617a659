// The printing-progress window with its Cancel button.
#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPrinter;
class QToolButton;

namespace quiv {

class PrintProgressDialog : public QDialog {
public:
    explicit PrintProgressDialog(QWidget* parent = nullptr);
    ~PrintProgressDialog() override;

    QLabel* printinfolabel = nullptr;
    QToolButton* Cancelbtn = nullptr;

    void askToCancel() { AskCancelPrinting(); }
    // "Cancel Printing?"; Yes stops the printing and aborts the job that prints.
    void AskCancelPrinting();

    // The window of the print command going on, or null.
    static PrintProgressDialog* active();
    // Sets the active window's text, when there is one.
    static void tellActive(const QString& text);
    // The printer whose job is printing now, or null between jobs.
    static void setPrintingJob(QPrinter* printer);

protected:
    void reject() override { AskCancelPrinting(); }

private:
    static QPointer<PrintProgressDialog>& current();
    static QPrinter*& printingJob();
};

} // namespace quiv
