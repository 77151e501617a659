// Whether a mounted card, camera or disc holds camera pictures, by a short bounded scan, and the list of such drives.
#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>

namespace quiv {

// What one bounded scan of a drive met.
struct CameraScanCounts {
    int folders = 0;
    int files = 0;
    int jpegFiles = 0;
    int otherFiles = 0;
    bool dcimFolder = false;
};

// Scans a folder tree depth first until a "/DCIM/" folder turns up or more
// than 100 folders or 200 files have been counted; folders whose names begin
// with "." and links to folders are not entered. A set stop flag ends it early.
CameraScanCounts ScanCameraFolder(const QString& root, const std::atomic<bool>* stop = nullptr);

// Whether the drive mounted at root holds camera pictures: only removable
// drives (and, with includeCdRom, discs) are scanned; they hold pictures when
// a DCIM folder was met or JPEG files are at least as many as the others.
// jpegCount gets the JPEG files counted, truncated whether the scan stopped at
// its bounds before the end.
bool CheckCameraDrive(const QString& root, bool includeCdRom, int& jpegCount, bool& truncated);
bool IsCameraDrive(const QString& root, bool includeCdRom);

// "LABEL (/media/me/LABEL/)", or "Device on sdb1 (/media/me/sdb1/)" for a
// drive without a label, read from the mount table without touching the drive.
void GetDriveDescription(const QString& root, QString& text);

// Checks every mounted removable drive (and disc, with includeCdRom); each one
// holding pictures becomes lastDrive (its root with a trailing "/": the last
// one found wins) and, when a list is given, is added to it as its
// description or its root. With clearList the list is emptied first. The
// checks run on worker threads: a drive whose check has not ended within a
// few seconds (a dead or hung mount) counts as holding none, so the window
// never freezes on it.
void FindCameraDrives(QStringList* list, bool includeCdRom, bool describe, QString& lastDrive, bool clearList);

// Replaces the check FindCameraDrives runs for each drive, and how long it
// waits for them, for the lifetime of the guard (tests stage hung drives).
class ScopedCameraDriveCheck {
public:
    using Check = std::function<bool(const QString& root, bool includeCdRom)>;
    ScopedCameraDriveCheck(Check check, std::chrono::milliseconds wait);
    ~ScopedCameraDriveCheck();
    ScopedCameraDriveCheck(const ScopedCameraDriveCheck&) = delete;
    ScopedCameraDriveCheck& operator=(const ScopedCameraDriveCheck&) = delete;

private:
    Check previousCheck_;
    std::chrono::milliseconds previousWait_;
};

} // namespace quiv
