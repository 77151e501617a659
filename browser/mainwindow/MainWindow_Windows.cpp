// The reminder box, the progress window and gauge, and the main window's
// small shared helpers.

#include "browser/mainwindow/MainWindow.h"

#include "browser/listing/ListEntryDelegate.h"
#include "browser/mainwindow/ProgressDialog.h"
#include "browser/mainwindow/WarningDialog.h"
#include "dialogs/settings/OptionsDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>

namespace quiv {

void MainWindow::setupSmallWindows()
{
    connect(action(QStringLiteral("mkquicktips")), &QAction::triggered, this, &MainWindow::showQuickTips);
    for (const char* name : {"mkOptions", "OptionsButton"}) {
        action(QLatin1String(name))->setEnabled(true);
        connect(action(QLatin1String(name)), &QAction::triggered, this, &MainWindow::openOptionsDialog);
    }
    edtbookmark_->setItemDelegate(new ListEntryDelegate(*edtbookmark_, style()->standardIcon(QStyle::SP_FileIcon),
                                                         ListEntryLayout{1, 1, 3, 18}, true));
}

bool MainWindow::showReminderWarning(const QString& heading, const QString& text, bool showBox)
{
    WarningDialog box(this);
    box.warningLabel()->setText(text);
    box.headingLabel()->setText(heading);
    box.remindAgainCheckBox()->setVisible(showBox);
    box.fitText();
    box.exec();
    return box.remindAgainCheckBox()->isChecked();
}

void MainWindow::showProgressState(bool show, bool useDialog, int current, int total, const QString& message)
{
    if (!show) {
        delete progress_;
        pbrload_->hide();
        pbrload_->setValue(0);
        return;
    }
    // A total of 0 or 1 has no steps to show; a current beyond the total is
    // a report out of order.
    if (total <= 1 || current > total)
        return;
    const int percent = static_cast<int>(static_cast<long long>(current) * 100 / total);
    pbrload_->setValue(percent);
    pbrload_->show();
    if (!useDialog || !settings_.flag(Setting::ShowDlgProgress))
        return;
    if (!progress_) {
        progress_ = new ProgressDialog(this);
        progress_->setAttribute(Qt::WA_DeleteOnClose);
        progress_->show();
    }
    progress_->messageLabel()->setText(message);
    progress_->Gauge()->setValue(percent);
    progress_->raise();
    progress_->repaint();
}

ProgressDialog* MainWindow::progressWindow() const
{
    return progress_;
}

void MainWindow::playBeep() const
{
    if (settings_.flag(Setting::BeepOnError))
        QApplication::beep();
}

// The tip of the day shows nothing; the command only passes through the busy state.
void MainWindow::showQuickTips()
{
    BusyGuard busy(*this);
    showTipsOnStart();
}

// Errors of the dialog are ignored; the busy state ends however it closes.
void MainWindow::openOptionsDialog()
{
    BusyGuard busy(*this);
    try {
        OptionsDialog options(*this, this);
        options.exec();
    } catch (const std::exception&) {
    }
    updateSelectionStatus();
}

} // namespace quiv
