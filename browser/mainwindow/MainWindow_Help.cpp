// The Help menu's pages: HTML pages installed beside the program, opened in
// the desktop's browser.

#include "browser/mainwindow/MainWindow.h"

#include "foundation/core/AppCaption.h"
#include "platform/Launch.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace quiv {

// The pages lie in "help" beside the program, or in share/quivview/help of
// an installed program.
QString MainWindow::findHelpFile() const
{
    const QString beside = folders_.programFolder() + QStringLiteral("help/index.html");
    const QString installed =
        QDir::cleanPath(folders_.programFolder() + QStringLiteral("../share/quivview/help/index.html"));
    return QFileInfo::exists(beside) || !QFileInfo::exists(installed) ? beside : installed;
}

void MainWindow::setupHelp()
{
    const auto bind = [this](const char* name, void (MainWindow::*handler)()) {
        QAction* item = action(QLatin1String(name));
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, handler);
    };
    bind("Contents1", &MainWindow::showHelpContents);
    bind("mkkeyboard", &MainWindow::showKeyboardHelp);
}

void MainWindow::openHelpPage(const QString& page)
{
    const QString file = QFileInfo(helpFile_).absoluteDir().filePath(page);
    if (!QFileInfo::exists(file) || !openWithDesktop(QUrl::fromLocalFile(file)))
        tell(appCaption(), QStringLiteral("The help page %1 could not be opened.").arg(file), PromptIcon::Warning);
}

void MainWindow::showHelpContents()
{
    openHelpPage(QStringLiteral("index.html"));
}

void MainWindow::showKeyboardHelp()
{
    openHelpPage(QStringLiteral("keyboard.html"));
}

} // namespace quiv
