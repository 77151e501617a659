// The camera transfer: free target names, the verified copy and the deletion of originals only after it.
#include "dialogs/acquisition/CameraTransfer.h"

#include "platform/WaitCursor.h"
#include "foundation/core/AppCaption.h"
#include "foundation/files/FileRoutines.h"
#include "foundation/core/CommonRoutines.h"
#include "platform/FileCopy.h"
#include "platform/Prompts.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace quiv {
namespace {

// Above this size a copy is verified by its size alone.
constexpr qint64 kContentCheckLimit = qint64(256) << 20;
// The comparison holds at most one chunk of each file in memory; a file of 2.5 MiB is read in
// three steps.
constexpr qint64 kCompareChunk = qint64(1) << 20;

CameraFileCopy& replacedCopy()
{
    // While this is empty, copyVerified uses copyFile.
    static CameraFileCopy copy;
    return copy;
}

bool sameContent(const QString& source, const QString& target)
{
    QFile original(source);
    QFile copy(target);
    if (!original.open(QIODevice::ReadOnly) || !copy.open(QIODevice::ReadOnly))
        return false;
    while (!original.atEnd()) {
        const QByteArray expected = original.read(kCompareChunk);
        // An empty read before the end means a read error. Treating it as a difference also keeps
        // the loop from running forever.
        if (expected.isEmpty() || copy.read(kCompareChunk) != expected)
            return false;
    }
    // A copy that goes on after the original has ended is not the same either.
    return copy.atEnd();
}

// Copies and then checks that what arrived is what left: the same size and,
// where that is cheap, the same bytes. A copy that fails the check is removed.
void copyVerified(const QString& source, const QString& target)
{
    QString error;
    const bool copied = replacedCopy() ? replacedCopy()(source, target, &error)
                                       : copyFile(source, target, Collision::Replace, &error);
    if (!copied)
        throw OperationError(error);
    const qint64 size = QFileInfo(source).size();
    // The sizes are compared first, which spares reading files that already differ. A file of
    // exactly 256 MiB is still compared by content; one of 300 MiB is not.
    const bool verified = QFileInfo(target).size() == size && (size > kContentCheckLimit || sameContent(source, target));
    if (!verified) {
        QFile::remove(target);
        throw OperationError(QStringLiteral("The copy of %1 is incomplete.").arg(source));
    }
}

QString dottedSuffix(const QString& file)
{
    // "IMG_7.JPG" gives ".JPG"; a name without an extension gives an empty string, so no stray dot
    // is appended to the stem.
    const QString suffix = QFileInfo(file).suffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

} // namespace

// Complete tells the caller to go on with the next file. It is also returned when the user keeps
// the existing file or chooses to continue after an error, so success shows only in the retrieved
// list.
TransferEnd TransferCameraFile(const QString& source, const QString& target, bool several, bool deleteOriginal,
                               QStringList& retrieved)
{
    if (QFileInfo::exists(target)) {
        const PromptAnswer answer
            = ask(appCaption(),
                  QStringLiteral("A file already exists by the name, %1.  Are you sure you want to overwrite it?")
                      .arg(target),
                  PromptIcon::Question, PromptButtons::YesNoCancel, PromptAnswer::No);
        if (answer == PromptAnswer::Cancel)
            return TransferEnd::Stopped;
        if (answer == PromptAnswer::No)
            return TransferEnd::Complete;
    }
    try {
        copyVerified(source, target);
        // Listed before the original is deleted: if the flush or the deletion fails, the good copy
        // still counts as retrieved.
        retrieved << target;
        if (deleteOriginal) {
            // The new name is an entry in the target's folder. It has to reach the disk before the
            // original goes, or a power cut could lose both.
            if (!syncFolder(QFileInfo(target).absolutePath()))
                throw OperationError(QStringLiteral("The folder of %1 cannot be flushed.").arg(target));
            if (!QFile::remove(source))
                throw OperationError(QStringLiteral("%1 cannot be deleted.").arg(source));
        }
        return TransferEnd::Complete;
    } catch (const std::exception&) {
        // Tested before any question: for "/media/card/DCIM/IMG_7.JPG" it asks whether
        // "/media/card/DCIM" still exists. If not, the remaining files would fail the same way.
        if (!QFileInfo(QFileInfo(source).absolutePath()).isDir())
            return TransferEnd::SourceGone;
        if (!several) {
            tell(appCaption(), QStringLiteral("An error was encountered while transferring an image from your camera"),
                 PromptIcon::Warning);
            return TransferEnd::Stopped;
        }
        const PromptAnswer answer =
            ask(appCaption(),
                QStringLiteral("An error was encountered while transferring an image from your camera.  Do you "
                               "want to continue saving the remaining files?"),
                PromptIcon::Warning, PromptButtons::YesNo, PromptAnswer::Yes);
        return answer == PromptAnswer::Yes ? TransferEnd::Complete : TransferEnd::Stopped;
    }
}

TransferEnd transferCameraFiles(const QStringList& sources, const QString& destination, const QString& stem,
                                   bool deleteOriginals, QStringList& retrieved, const TransferProgress& progress)
{
    const WaitCursor hourglass;
    // Cleared before the first return, so a stopped transfer does not leave an earlier run's files
    // in the list.
    retrieved.clear();
    const QString folder = IncludeTrailingSlash(destination);
    if (folder.isEmpty() || (!FolderExistsSafe(folder) && !ForceFolders(folder, true, true)))
        return TransferEnd::Stopped;
    // The destructor sends the closing report on each way out of the loop. The progress function
    // must not be empty: calling an empty one throws, and a throw from this destructor would end
    // the program.
    const struct ProgressCloser {
        const TransferProgress& progress;
        ~ProgressCloser() { progress(0, 0, QString()); }
    } closer{progress};
    const int total = static_cast<int>(sources.size());
    for (int i = 0; i < total; ++i) {
        const QString& source = sources[i];
        // The position counts files already handled while the message counts from one: the first
        // of five reports 0, 5 and "Retrieving image # 1".
        progress(i, total, QStringLiteral("Retrieving image # ") + QString::number(i + 1));
        try {
            const QString wanted = stem.isEmpty() ? folder + QFileInfo(source).fileName()
                                                  : folder + stem + dottedSuffix(source);
            // The free name is looked up just before each copy, so it takes account of the files
            // this transfer has already written.
            const TransferEnd end = TransferCameraFile(source, UniqueFileName(wanted, QStringLiteral(" "), 0),
                                                       total > 1, deleteOriginals, retrieved);
            if (end != TransferEnd::Complete)
                return end;
        } catch (const std::exception&) {
            // Reached by errors outside TransferCameraFile's own handling, such as one thrown
            // while the name is made. Ok moves on to the next file; it does not try this one
            // again.
            if (ask(appCaption(), QStringLiteral("An error was encountered while retrieving the image from your camera."),
                    PromptIcon::Warning, PromptButtons::OkCancel, PromptAnswer::Ok)
                == PromptAnswer::Cancel)
                return TransferEnd::Stopped;
        }
    }
    return TransferEnd::Complete;
}

ScopedCameraFileCopy::ScopedCameraFileCopy(CameraFileCopy copy)
    : previous_(std::exchange(replacedCopy(), std::move(copy)))
{
}

ScopedCameraFileCopy::~ScopedCameraFileCopy()
{
    // Puts back the copy that was active before, which may be that of an outer guard.
    replacedCopy() = std::move(previous_);
}

} // namespace quiv
