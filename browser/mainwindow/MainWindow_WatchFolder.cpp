// The main window's watch-folder command: the dialog that keeps watching after it closes, and its menu item.
#include "browser/mainwindow/MainWindow.h"

#include "dialogs/settings/WatchFolderDialog.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

namespace quiv {

// Opens the watch-folder dialog and keeps the object alive while a folder is watched, so that
// watching can outlast the closed dialog. toggleWatchFolder makes or reuses watchDialog_, fills it
// from the settings, runs it and drops it if watchingFolder_ is false afterwards.
// updateWatchFolderItem then sets the menu item from that flag.
void MainWindow::setupWatchFolder()
{
    action(QStringLiteral("mkWatchDirectory"))->setCheckable(true);
    connect(action(QStringLiteral("mkWatchDirectory")), &QAction::triggered, this, &MainWindow::toggleWatchFolder);
}

void MainWindow::updateWatchFolderItem()
{
    const bool offered = settings_.flag(Setting::AdvancedFunctionsAvailable);
    action(QStringLiteral("mkWatchDirectory"))->setVisible(offered);
    action(QStringLiteral("sepWatchFolder"))->setVisible(offered);
    // Qt flips the tick of a checkable item when it is clicked, so it is set back to the real
    // state here.
    action(QStringLiteral("mkWatchDirectory"))->setChecked(watchingFolder_);
}

void MainWindow::toggleWatchFolder()
{
    runToolDialog(QStringLiteral("The folder monitoring tool cannot be launched.  Your system may not support folder "
                                 "monitoring."),
                  PromptIcon::Warning, [this] {
                      // While watching goes on the kept dialog is reused; a new one would destroy
                      // it.
                      if (!watchingFolder_ || !watchDialog_)
                          watchDialog_ = std::make_unique<WatchFolderDialog>(*this, this);
                      watchDialog_->watchFolderEdit()->setText(settings_.text(Setting::WatchDirectoryDirectory));
                      watchDialog_->watchFolderCheckBox()->setChecked(watchingFolder_);
                      watchDialog_->exec();
                      if (!watchingFolder_)
                          watchDialog_.reset();
                  });
    updateWatchFolderItem();
}

} // namespace quiv
