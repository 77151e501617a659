// Copying pictures off a camera or card into the destination folder, each copy verified before its original may go.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace quiv {

// The progress report of a transfer: (position, total, message) while it runs;
// a total of 0 closes it.
using TransferProgress = std::function<void(int position, int total, const QString& message)>;

enum class TransferEnd {
    Complete,   // every file was tried
    Stopped,    // the user cancelled, or the destination could not be made
    SourceGone, // the camera or card went away: the files left were not tried
};

// Copies the source files into the destination (created after a question when
// missing): each one under stem + its own extension, or its own name without a
// stem, made the first free name ("Photo.JPG", "Photo 2.JPG", ...). Every copy
// written goes into `retrieved`, in order. With deleteOriginals a source is
// deleted only once its copy is complete, flushed and verified.
TransferEnd transferCameraFiles(const QStringList& sources, const QString& destination, const QString& stem,
                                   bool deleteOriginals, QStringList& retrieved, const TransferProgress& progress);

// One file of that transfer: asks before replacing an existing target, copies,
// verifies, and deletes the original when asked. Failures are reported here,
// except when the source's folder is gone (the card was pulled), which ends
// the transfer without a question.
TransferEnd TransferCameraFile(const QString& source, const QString& target, bool several, bool deleteOriginal,
                               QStringList& retrieved);

// The copy a transfer makes: written beside the target under another name,
// flushed and renamed into place. False with a reason on failure.
using CameraFileCopy = std::function<bool(const QString& source, const QString& target, QString* error)>;

// Replaces that copy for the lifetime of the guard, so tests can stage a copy
// that comes out short.
class ScopedCameraFileCopy {
public:
    explicit ScopedCameraFileCopy(CameraFileCopy copy);
    ~ScopedCameraFileCopy();
    ScopedCameraFileCopy(const ScopedCameraFileCopy&) = delete;
    ScopedCameraFileCopy& operator=(const ScopedCameraFileCopy&) = delete;

private:
    CameraFileCopy previous_;
};

} // namespace quiv
