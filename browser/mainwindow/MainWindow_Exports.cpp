// The main window's exports of the current list, its export dialogs and the desktop wallpaper.

#include "browser/mainwindow/MainWindow.h"

#include "browser/exports/InsertionWindowProgress.h"
#include "browser/exports/ListExports.h"
#include "browser/exports/WallpaperPicture.h"
#include "dialogs/output/HtmlExportDialog.h"
#include "foundation/core/AppCaption.h"
#include "foundation/desktop/Wallpaper.h"
#include "platform/Prompts.h"
#include "platform/WaitCursor.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace quiv {

namespace {

// The style travels unchanged from this table through DoWallpaper to SetWallpaper.
struct WallpaperItem {
    const char* name;
    const char* caption;
    int style;
};

constexpr WallpaperItem kWallpaperItems[] = {
    {"mkwpCenter", "   Centered", kWallpaperCentred},
    {"mkwpTile", "   Tiled", kWallpaperTiled},
    {"mkwpStretch", "   Stretched", kWallpaperStretched},
};

} // namespace

void MainWindow::setupExportCommands()
{
    // Comes first because the handlers connected below reach listExports_ without a null check.
    listExports_ = std::make_unique<ListExports>(*this);
    const struct {
        const char* name;
        void (MainWindow::*handler)();
    } commands[] = {
        {"mkNessaExport", &MainWindow::exportNessaList}, {"mkExternalPrint", &MainWindow::printWithExternalProgram},
        {"mkDRLExport", &MainWindow::exportToSlideshowProgram},     {"mkCreateHTML", &MainWindow::openHtmlExport},
    };
    // The table is local, but connect copies each member pointer, so nothing refers to the table
    // after the method returns.
    for (const auto& command : commands)
        connect(action(QLatin1String(command.name)), &QAction::triggered, this, command.handler);

    auto* wallpaperMenu = new QMenu(this);
    wallpaperMenu->setObjectName(QStringLiteral("mnuWallpaper"));
    for (const WallpaperItem& item : kWallpaperItems) {
        QAction* command = addCommand(wallpaperMenu, item.name, QLatin1String(item.caption));
        command->setEnabled(true);
        connect(command, &QAction::triggered, this, [this, style = item.style] { DoWallpaper(style); });
    }
    action(QStringLiteral("mkwallpaper"))->setMenu(wallpaperMenu);
    // After the File menu's own enabling, which decides about mkPrint.
    if (QMenu* fileMenu = menuBar()->findChild<QMenu*>(QStringLiteral("MenuImage")))
        connect(fileMenu, &QMenu::aboutToShow, this, &MainWindow::showExternalPrintCommand);
}

// Slots run in the order they were connected, so the state of mkPrint read here is current only if
// the File menu's own handler was connected earlier. The external print entry shows only when a
// program is set and mkPrint is enabled; with a program set but mkPrint disabled it is hidden as
// well as disabled.
void MainWindow::showExternalPrintCommand()
{
    const bool printable = action(QStringLiteral("mkPrint"))->isEnabled();
    QAction* print = action(QStringLiteral("mkExternalPrint"));
    print->setVisible(!settings_.text(Setting::ExternalPrintApp).isEmpty() && printable);
    print->setEnabled(printable);
}

QString MainWindow::GetModeHeading() const
{
    return listExports_->modeHeading();
}

ExportOutcome MainWindow::exportTextListLines(const TextListOptions& options, QStringList& lines, ExportProgress* progress)
{
    // The stop flags are reset through the class, not through one window object, so a stop
    // requested in an earlier export does not carry over into this one.
    InsertionWindowProgress::clearStopFlags();
    InsertionWindowProgress insertionWindow;
    // The quiv:: is needed, since the plain name would find this member function and hide the free
    // one. A null progress selects the local insertionWindow, which lives until the export has
    // returned.
    return quiv::exportTextListLines(listExports_->source(progress ? progress : &insertionWindow), options, lines);
}

ExportOutcome MainWindow::ExportTextList(const TextListOptions& options, const QString& fileName,
                                       ExportProgress* progress)
{
    InsertionWindowProgress::clearStopFlags();
    InsertionWindowProgress insertionWindow;
    // Reports progress like exportTextListLines, but hands over a file name instead of collecting
    // the lines for the caller.
    return quiv::ExportTextList(listExports_->source(progress ? progress : &insertionWindow), options, fileName);
}

// The mode is the number of a ListExports::Target. The cast checks no range, so callers should
// pass a converted enumerator, as the two methods below do.
void MainWindow::ExternalSupport(int mode)
{
    listExports_->ExternalSupport(ListExports::Target(mode));
}

void MainWindow::exportNessaList()
{
    ExternalSupport(int(ListExports::Target::Album));
}

void MainWindow::printWithExternalProgram()
{
    ExternalSupport(int(ListExports::Target::ExternalPrint));
}

void MainWindow::exportToSlideshowProgram()
{
    listExports_->exportToSlideshowProgram();
}

void MainWindow::openHtmlExport()
{
    // Built at the first opening and then kept, so later openings reuse the same dialog object.
    if (!htmlExportDialog_)
        htmlExportDialog_ = std::make_unique<HtmlExportDialog>(*this);
    // Has to precede exec, which returns only when the dialog has been closed.
    listExports_->remindAboutSelection();
    htmlExportDialog_->exec();
}

QString MainWindow::GetWindowsFolder() const
{
    return findDataFolder();
}

// Writes a picture made from the current file and the screen size, then sets that picture, not the
// current file itself, as the wallpaper. Without a current file it does nothing.
void MainWindow::DoWallpaper(int style)
{
    if (currentFile_.isEmpty())
        return;
    const WaitCursor waiting;
    // A std::exception from one of the three steps ends in the same message. If making the picture
    // throws, SetWallpaper is not reached and the wallpaper setting is left as it was.
    try {
        const QString picture = wallpaperPictureFile(GetWindowsFolder());
        makeWallpaperPicture(currentFile_, picture, screenSize());
        SetWallpaper(picture, style, 0, 0);
    } catch (const std::exception&) {
        tell(appCaption(), QStringLiteral("Error encountered setting your file as wallpaper."), PromptIcon::Warning);
    }
}

} // namespace quiv
