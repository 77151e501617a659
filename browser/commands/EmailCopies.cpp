// Making the JPEG copies that are sent in place of large pictures, and handing the files to the mail program.
#include "browser/commands/EmailCopies.h"

#include "browser/mainwindow/MainWindow.h"
#include "dialogs/output/EmailFile.h"
#include "dialogs/files/OpenDirectoryRoutines.h"
#include "platform/WaitCursor.h"
#include "dialogs/editing/ResizeDialog.h"
#include "foundation/core/AppCaption.h"
#include "foundation/files/FileRoutines.h"
#include "foundation/core/CommonRoutines.h"
#include "imaging/ImagingSettings.h"
#include "imaging/PixelGraphic.h"
#include "platform/Prompts.h"
#include "platform/SystemPath.h"

#include <QFileInfo>

#include <exception>

namespace quiv {
namespace {

// The value of the size setting that turns conversion off. 0 is something else: it skips just the
// size test in MakeSendableCopy, so small files are converted too.
constexpr int kNeverConvert = -1;

bool exceedsLimits(const PixelGraphic& image, int maxWidth, int maxHeight)
{
    // One side over its limit is enough: 1200 × 500 exceeds a box of 1024 × 768.
    return (maxWidth > 0 && image.GetWidth() > maxWidth) || (maxHeight > 0 && image.GetHeight() > maxHeight);
}

void shrinkIntoLimits(PixelGraphic& image, int maxWidth, int maxHeight)
{
    // A limit that does not apply leaves that side as it is.
    const int boxWidth = maxWidth > 0 ? maxWidth : image.GetWidth();
    const int boxHeight = maxHeight > 0 ? maxHeight : image.GetHeight();
    bool changed = false;
    // The dialog is never shown, only its resize routine is used. A failure is thrown so that
    // ResizeAndSaveImage ends in its one catch and returns false.
    ResizeDialog resizer(image, changed);
    if (!resizer.resizeEditImage(boxWidth, boxHeight, true))
        throw OperationError(QStringLiteral("resize error"));
}

} // namespace

bool IsJPEGFileName(const QString& file)
{
    // Only the part after the last dot counts, so "a.png.JPG" is taken for a JPEG; the content is
    // not looked at.
    const QString extension = QFileInfo(file).suffix().toLower();
    return extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")
           || extension == QLatin1String("jpe");
}

bool ResizeAndSaveImage(const QString& source, const QString& target, int maxWidth, int maxHeight, int quality)
{
    try {
        PixelGraphic image;
        image.LoadFromFile(source);
        if (exceedsLimits(image, maxWidth, maxHeight))
            shrinkIntoLimits(image, maxWidth, maxHeight);
        // PGJPEGQuality is shared, not local, and keeps this value after the call. The cap at 100
        // comes before the cast, since 300 in eight bits would turn into 44.
        if (quality > 0)
            PGJPEGQuality = static_cast<std::uint8_t>(std::min(quality, 100));
        image.SaveToFile(target);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QString MakeSendableCopy(const QString& source, int minKB, int maxWidth, int maxHeight, int quality,
                         const QString& target)
{
    std::int64_t size = 0;
    QDateTime created;
    QDateTime modified;
    // With minKB 500 a file of up to 512000 bytes is sent as it is. The product is taken in 64
    // bits because an int would overflow from 2097152 KB on. A file whose details cannot be read
    // goes on to the conversion.
    if (minKB > 0 && GetFileDetails(source, size, created, modified) && size <= qint64(minKB) * 1024)
        return source;
    if (maxWidth <= 0 && IsJPEGFileName(source))
        return source;
    QString copy;
    try {
        copy = target.isEmpty() ? GetTempCopyName(changeExtension(QFileInfo(source).fileName(), QStringLiteral(".jpg")))
                                : target;
    } catch (const std::exception&) {
        return {};
    }
    // Both limits must be above 0 to count; with 1024 and 0 both are passed as -1 and the copy
    // keeps the picture's size.
    const bool limited = maxWidth > 0 && maxHeight > 0;
    if (ResizeAndSaveImage(source, copy, limited ? maxWidth : -1, limited ? maxHeight : -1, quality))
        return copy;
    // Only a temporary name chosen here is cleaned up; a target given by the caller is the
    // caller's to handle.
    if (target.isEmpty())
        removeFile(copy);
    return {};
}

bool ResizeImageList(MainWindow& window, QStringList& files, int minKB, int maxWidth, int maxHeight)
{
    WaitCursor cursor;
    const int quality = window.settings().number(Setting::DefaultJPEGQuality);
    bool goOn = true;
    for (int i = 0; i < files.size() && goOn; ++i) {
        const QString& file = files[i];
        window.showProgressState(true, true, i, int(files.size()),
                            QStringLiteral("Creating send file for %1").arg(QFileInfo(file).fileName()));
        // Entries skipped here stay in the list and are sent unchanged.
        if (file.isEmpty() || !MainWindow::isSupportedFormat(file, false))
            continue;
        const QString copy = MakeSendableCopy(file, minKB, maxWidth, maxHeight, quality);
        if (copy.isEmpty()) {
            // Answering no ends the loop, but entries before this one may already have been
            // replaced by their copies.
            goOn = ask(appCaption(),
                       QStringLiteral("An error was encountered converting an image to JPEG for sending.  Do you "
                                      "want to continue converting the images?"),
                       PromptIcon::Warning, PromptButtons::YesNo, PromptAnswer::Yes)
                   == PromptAnswer::Yes;
        } else if (copy != file) {
            // The source comes back as its own path when no copy was needed. Recording that path
            // would delete the user's own picture at the program's end.
            window.convertedFiles().add(copy);
            files[i] = copy;
        }
    }
    window.showProgressState(false, false, 0, 0, QString());
    return goOn;
}

void sendFilesOfEmailCommand(MainWindow& window, QStringList files)
{
    Settings& settings = window.settings();
    const int minKB = settings.number(Setting::ConvertEmailFiles);
    if (minKB == kNeverConvert) {
        if (settings.flag(Setting::WarningEmail))
            settings.setFlag(Setting::WarningEmail,
                             !window.showReminderWarning(QStringLiteral("Emailing Images"),
                                                 QStringLiteral("For faster sending of images you should enable the "
                                                                "settings under File|Options to reduce the size of "
                                                                "e-mailed images."),
                                                 true));
    } else if (!ResizeImageList(window, files, minKB, settings.number(Setting::ConvertEmailSizeX),
                                settings.number(Setting::ConvertEmailSizeY))) {
        // After a stop the list is a mix of copies and originals, so none of it is attached.
        files.clear();
    }
    SendFilesByEmail(files);
}

} // namespace quiv
