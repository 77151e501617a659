// Camera detection: the bounded scan of a drive, drive descriptions and the search over the mounted drives.
#include "dialogs/acquisition/CameraDetection.h"

#include "platform/WaitCursor.h"
#include "foundation/files/FileRoutines.h"
#include "platform/DirectoryEntries.h"
#include "platform/Mounts.h"

#include <QFileInfo>

#include <algorithm>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace quiv {
namespace {

constexpr int kFolderBound = 100;
constexpr int kFileBound = 200;
constexpr auto kDefaultWait = std::chrono::milliseconds(4000);

// One instance is passed by reference through the whole recursion, so the bounds apply to the tree
// as a whole and not to each folder.
struct CameraScan {
    CameraScanCounts counts;
    const std::atomic<bool>* stop = nullptr;

    bool finished() const
    {
        // The 100th folder or 200th file does not end the scan; the 101st or 201st does. Since
        // this is asked before each entry, every level of the recursion returns soon after it
        // turns true.
        return counts.dcimFolder || counts.folders > kFolderBound || counts.files > kFileBound
               || (stop && stop->load());
    }
};

// The folder comes without a trailing slash, and an empty string stands for "/": the child path is
// then "/DCIM" rather than "//DCIM".
void scanFolder(const QString& folder, CameraScan& scan)
{
    const auto entries = readDirectory(folder.isEmpty() ? QStringLiteral("/") : folder);
    // A folder that cannot be read adds nothing further to the counts, and the scan goes on with
    // its siblings.
    if (!entries)
        return;
    for (const DirectoryEntry& entry : *entries) {
        if (scan.finished())
            return;
        const QString path = folder + QLatin1Char('/') + entry.name;
        if (!entry.isFolder) {
            // Files are counted before the test for a leading dot, so hidden files count while
            // hidden folders are neither counted nor entered.
            ++scan.counts.files;
            ++(MatchesFilterList(entry.name, QStringLiteral("*.JPEG;*.JPG;")) ? scan.counts.jpegFiles
                                                                              : scan.counts.otherFiles);
            continue;
        }
        if (entry.name.startsWith(QLatin1Char('.')))
            continue;
        ++scan.counts.folders;
        // The added slash makes the last name match as a whole, in any case: "/media/card/dcim"
        // matches, "/media/card/DCIM2" does not. A link named DCIM counts too, because links are
        // only refused for entering, which also keeps the recursion out of loops.
        if ((path + QLatin1Char('/')).toUpper().contains(QLatin1String("/DCIM/")))
            scan.counts.dcimFolder = true;
        else if (!entry.isSymlink)
            scanFolder(path, scan);
    }
}

QString withoutTrailingSlash(const QString& root)
{
    const QString folder = ExcludeTrailingSlash(root);
    return folder == QLatin1String("/") ? QString() : folder;
}

std::optional<MountEntry> mountAt(const QString& root)
{
    const QString wanted = ExcludeTrailingSlash(root);
    for (MountEntry& entry : mountTable()) {
        if (ExcludeTrailingSlash(entry.mountPoint) == wanted)
            return std::move(entry);
    }
    return std::nullopt;
}

bool scannedType(DriveType type, bool includeCdRom)
{
    return type == DriveType::Removable || (includeCdRom && type == DriveType::CdRom);
}

QString describe(const MountEntry& entry)
{
    const QString root = IncludeTrailingSlash(entry.mountPoint);
    // The two-argument arg() fills both markers in one pass, so a label that itself contains "%2"
    // is left as it is.
    if (!entry.label.isEmpty())
        return QStringLiteral("%1 (%2)").arg(entry.label, root);
    // "/dev/sdb1" is shortened to "sdb1"; an entry without a device uses the last folder of its
    // mount point.
    const QString device = entry.device.isEmpty() ? ExtractLastFolderName(entry.mountPoint)
                                                  : QFileInfo(entry.device).fileName();
    return QStringLiteral("Device on %1 (%2)").arg(device, root);
}

ScopedCameraDriveCheck::Check& replacedCheck()
{
    // An empty function means that the real scan is used.
    static ScopedCameraDriveCheck::Check check;
    return check;
}

std::chrono::milliseconds& driveWait()
{
    static std::chrono::milliseconds wait = kDefaultWait;
    return wait;
}

// The scan of one drive; nothing when its kind of drive is not scanned.
std::optional<CameraScanCounts> scanDrive(const QString& root, bool includeCdRom, const std::atomic<bool>* stop)
{
    // A root that is not in the mount table is judged by driveTypeOf instead.
    const auto entry = mountAt(root);
    if (!scannedType(entry ? entry->type : driveTypeOf(root), includeCdRom))
        return std::nullopt;
    return ScanCameraFolder(root, stop);
}

bool holdsPictures(const std::optional<CameraScanCounts>& counts)
{
    // At least one JPEG is required, otherwise an empty drive would pass with 0 against 0. Three
    // JPEG files beside three others pass; three beside four do not.
    return counts && (counts->dcimFolder || (counts->jpegFiles >= 1 && counts->jpegFiles >= counts->otherFiles));
}

// The outcome of the checks of one search, shared with their threads: a
// thread that outlives the search (stuck on a dead mount) still has it to
// write into, and the search has long gone on without it.
struct DriveChecks {
    explicit DriveChecks(std::size_t count) : cameras(count, false), pending(count) {}
    std::mutex mutex;
    std::condition_variable finished;
    std::vector<bool> cameras; // false until a check has ended with pictures found
    std::size_t pending;
    std::atomic<bool> stop{false};
};

std::vector<bool> checkDrives(const std::vector<MountEntry>& drives, bool includeCdRom)
{
    auto checks = std::make_shared<DriveChecks>(drives.size());
    // Copied here on the calling thread, because a worker may still run after a
    // ScopedCameraDriveCheck has put the earlier check back.
    const ScopedCameraDriveCheck::Check replaced = replacedCheck();
    for (std::size_t i = 0; i < drives.size(); ++i) {
        // Detached rather than joined: a read on a dead mount can block in the
        // kernel for minutes and no flag reaches it there.
        std::thread([checks, i, replaced, includeCdRom, root = drives[i].mountPoint] {
            bool camera = false;
            // An exception leaving a thread function would end the program, so a failed check
            // becomes "no pictures".
            try {
                camera = replaced ? replaced(root, includeCdRom)
                                  : holdsPictures(scanDrive(root, includeCdRom, &checks->stop));
            } catch (...) {
                camera = false;
            }
            // The lock is needed even though each worker has its own index: vector<bool> packs its
            // elements into shared words.
            const std::lock_guard lock(checks->mutex);
            checks->cameras[i] = camera;
            --checks->pending;
            checks->finished.notify_all();
        }).detach();
    }
    std::unique_lock lock(checks->mutex);
    // One time limit covers the checks together, since they run side by side. The wait ends early
    // when the last worker brings pending to zero.
    checks->finished.wait_for(lock, driveWait(), [&] { return checks->pending == 0; });
    // Scans still running see the flag at their next entry. The result is copied while the lock is
    // held, so a late worker cannot change what the caller gets.
    checks->stop = true;
    return checks->cameras;
}

} // namespace

CameraScanCounts ScanCameraFolder(const QString& root, const std::atomic<bool>* stop)
{
    CameraScan scan;
    scan.stop = stop;
    scanFolder(withoutTrailingSlash(root), scan);
    return scan.counts;
}

bool CheckCameraDrive(const QString& root, bool includeCdRom, int& jpegCount, bool& truncated)
{
    // Runs on the calling thread without a stop flag or time limit, unlike the checks of
    // FindCameraDrives.
    const std::optional<CameraScanCounts> counts = scanDrive(root, includeCdRom, nullptr);
    jpegCount = counts ? counts->jpegFiles : 0;
    truncated = counts && (counts->folders >= kFolderBound || counts->files >= kFileBound);
    return holdsPictures(counts);
}

bool IsCameraDrive(const QString& root, bool includeCdRom)
{
    int jpegCount = 0;
    bool truncated = false;
    return CheckCameraDrive(root, includeCdRom, jpegCount, truncated);
}

void GetDriveDescription(const QString& root, QString& text)
{
    // Filled with the root first, so a drive that is not mounted still gets a description built
    // from its path.
    MountEntry entry;
    entry.mountPoint = root;
    if (const auto mounted = mountAt(root))
        entry = *mounted;
    text = describe(entry);
}

void FindCameraDrives(QStringList* list, bool includeCdRom, bool describeDrives, QString& lastDrive, bool clearList)
{
    if (list && clearList)
        list->clear();
    std::vector<MountEntry> drives;
    for (MountEntry& entry : mountTable()) {
        // A mount point can be listed more than once; it is checked once.
        const bool seen = std::any_of(drives.begin(), drives.end(),
                                      [&](const MountEntry& drive) { return drive.mountPoint == entry.mountPoint; });
        if (!seen && scannedType(entry.type, includeCdRom))
            drives.push_back(std::move(entry));
    }
    if (drives.empty())
        return;
    std::vector<bool> cameras;
    {
        // The inner scope puts the cursor back as soon as the checks are over.
        const WaitCursor hourglass;
        cameras = checkDrives(drives, includeCdRom);
    }
    // Results are read in mount table order, whichever worker ended first, so the drive left in
    // lastDrive does not depend on timing. With no camera found lastDrive keeps its value.
    for (std::size_t i = 0; i < drives.size(); ++i) {
        if (!cameras[i])
            continue;
        lastDrive = IncludeTrailingSlash(drives[i].mountPoint);
        if (list)
            *list << (describeDrives ? describe(drives[i]) : lastDrive);
    }
}

// The exchange installs the new value and saves the old one in a single step. Nested guards must
// end in reverse order of their making, or an outer setting is put back too early.
ScopedCameraDriveCheck::ScopedCameraDriveCheck(Check check, std::chrono::milliseconds wait)
    : previousCheck_(std::exchange(replacedCheck(), std::move(check))),
      previousWait_(std::exchange(driveWait(), wait))
{
}

ScopedCameraDriveCheck::~ScopedCameraDriveCheck()
{
    replacedCheck() = std::move(previousCheck_);
    driveWait() = previousWait_;
}

} // namespace quiv
