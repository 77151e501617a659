// The insertion progress window of sheet runs, file lists and exports: a text,
// a bar and a Cancel button that stops the run.
#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace quiv {

class InsertionProgressDialog : public QDialog {
public:
    explicit InsertionProgressDialog(QWidget* parent = nullptr);
    ~InsertionProgressDialog() override;

    QLabel* lblinsert = nullptr;
    QProgressBar* AddDirPBar = nullptr;
    QPushButton* AfterStartCancel = nullptr;
    QCheckBox* dbinsert = nullptr;

    // Sets the renderer's stop flag; the run ends after the item it works on.
    void stopRun();

    // Shows the window, not modal, for a run over total items, and lets it paint.
    void showFor(const QString& caption, const QString& text, int total);

    // The window of the run going on, or null when there is none.
    static InsertionProgressDialog* active();
    // Steps the active window's bar, when there is one.
    static void stepActive();

protected:
    // Esc cancels the run instead of hiding the window.
    void reject() override;

private:
    static QPointer<InsertionProgressDialog>& current();
};

// The progress window of a dialog's run over the current list: the stop flag
// is cleared, the calling dialog disabled and the window shown; when the guard
// ends the window is freed and the dialog enabled again.
class InsertionProgress {
public:
    InsertionProgress(QWidget& caller, int total);
    ~InsertionProgress();
    InsertionProgress(const InsertionProgress&) = delete;
    InsertionProgress& operator=(const InsertionProgress&) = delete;

    InsertionProgressDialog& window() { return *window_; }

private:
    QWidget& caller_;
    InsertionProgressDialog* window_;
};

} // namespace quiv
