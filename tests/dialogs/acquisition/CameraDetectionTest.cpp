// Camera detection over folders standing in for the roots of mounted cards and discs.
#include "dialogs/acquisition/CameraDetection.h"

#include "common/TestSupport.h"
#include "platform/Mounts.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace quiv {
namespace {

// Drives are plain folders below one temporary root. A folder counts as a mounted drive once its
// path stands in a ScopedMountTable, so each test makes its folders, then installs a table and
// then asks the detection about them.
class CameraDetectionTest : public ::testing::Test {
protected:
    QTemporaryDir root;

    QString drive(const QString& name) const { return root.path() + QLatin1Char('/') + name; }

    // A drive root holding the given files (paths inside it).
    QString makeDrive(const QString& name, const QStringList& files)
    {
        // Made separately so that a drive with an empty file list exists as well.
        QDir().mkpath(drive(name));
        for (const QString& file : files)
            test::writeFile(drive(name) + QLatin1Char('/') + file, "x");
        return drive(name);
    }

    // The label and device may stay empty; the descriptions checked further down depend on which
    // of them is set.
    static MountEntry mounted(const QString& root, DriveType type, const QString& label = QString(),
                              const QString& device = QString())
    {
        return {root, device, QStringLiteral("vfat"), label, type};
    }
};

TEST_F(CameraDetectionTest, ADriveHoldsPicturesByItsDcimFolderOrAJpegMajority)
{
    // Half of the files is enough for a majority here: 3 JPEGs of 6 files make a camera, 2 of 5 do
    // not, and a drive without files is none. Extensions count in upper and lower case, and files
    // in ordinary sub-folders count too.
    const struct {
        const char* name;
        QStringList files;
        bool camera;
        int jpegs;
    } cases[] = {
        // DCIM is enough; the files below it are never counted.
        {"dcim", {"DCIM/100CANON/a.txt", "DCIM/100CANON/b.txt", "x.txt"}, true, 0},
        {"dcim-lower-case", {"dcim/100/a.txt"}, true, 0},
        {"three-and-three", {"a.JPG", "b.jpeg", "sub/c.jpg", "1.txt", "2.txt", "3.doc"}, true, 3},
        {"two-and-three", {"a.jpg", "b.JPG", "1.txt", "2.txt", "3.txt"}, false, 2},
        {"no-files", {}, false, 0},
        {"hidden-folders-are-skipped", {".hidden/a.jpg", ".hidden/b.jpg", "1.txt"}, false, 0},
    };
    std::vector<MountEntry> table;
    for (const auto& c : cases)
        table.push_back(mounted(makeDrive(QLatin1String(c.name), c.files), DriveType::Removable));
    const ScopedMountTable mounts(table);
    for (const auto& c : cases) {
        // Both outputs start at values that no case expects, so a call that left them unset would
        // fail.
        int jpegs = -1;
        bool truncated = true;
        EXPECT_EQ(CheckCameraDrive(drive(QLatin1String(c.name)), false, jpegs, truncated), c.camera) << c.name;
        EXPECT_EQ(jpegs, c.jpegs) << c.name;
        EXPECT_FALSE(truncated) << c.name;
        // The table holds the root without a closing slash; asking with one must find the same
        // drive.
        EXPECT_EQ(IsCameraDrive(drive(QLatin1String(c.name)) + QLatin1Char('/'), false), c.camera) << c.name;
    }
}

TEST_F(CameraDetectionTest, AScanStopsAfterTheHundredAndFirstFolderAndSaysItWasTruncated)
{
    QStringList folders;
    // With 150 folders the scan has to stop early: it reports 101, the first count above one
    // hundred.
    for (int i = 0; i < 150; ++i)
        QDir().mkpath(drive(QStringLiteral("many/folder%1").arg(i)));
    test::writeFile(drive(QStringLiteral("many/folder0/a.jpg")), "x");
    const CameraScanCounts counts = ScanCameraFolder(drive(QStringLiteral("many")));
    EXPECT_EQ(counts.folders, 101);

    const ScopedMountTable mounts({mounted(drive(QStringLiteral("many")), DriveType::Removable)});
    int jpegs = 0;
    bool truncated = false;
    CheckCameraDrive(drive(QStringLiteral("many")), false, jpegs, truncated);
    EXPECT_TRUE(truncated);

    QStringList files;
    // Files have a limit of their own: of 250 in one folder, the scan counts 201 and stops.
    for (int i = 0; i < 250; ++i)
        files << QStringLiteral("f%1.txt").arg(i);
    makeDrive(QStringLiteral("files"), files);
    EXPECT_EQ(ScanCameraFolder(drive(QStringLiteral("files"))).files, 201);
}

TEST_F(CameraDetectionTest, OnlyRemovableDrivesAndDiscsWhenAskedAreScanned)
{
    // Every drive holds a DCIM folder, so the drive type and the flag for discs alone decide the
    // answers.
    const QStringList pictures{QStringLiteral("DCIM/a.jpg")};
    const ScopedMountTable mounts({mounted(makeDrive(QStringLiteral("fixed"), pictures), DriveType::Fixed),
                                   mounted(makeDrive(QStringLiteral("disc"), pictures), DriveType::CdRom),
                                   mounted(makeDrive(QStringLiteral("network"), pictures), DriveType::Remote)});
    EXPECT_FALSE(IsCameraDrive(drive(QStringLiteral("fixed")), true));
    EXPECT_FALSE(IsCameraDrive(drive(QStringLiteral("network")), true));
    EXPECT_FALSE(IsCameraDrive(drive(QStringLiteral("disc")), false));
    EXPECT_TRUE(IsCameraDrive(drive(QStringLiteral("disc")), true));
}

TEST_F(CameraDetectionTest, TheLastCameraDriveFoundWinsAndEachIsListedByItsDescription)
{
    const QStringList pictures{QStringLiteral("DCIM/100/a.jpg")};
    const QString first = makeDrive(QStringLiteral("E"), pictures);
    const QString none = makeDrive(QStringLiteral("F"), {QStringLiteral("notes.txt")});
    const QString last = makeDrive(QStringLiteral("G"), pictures);
    // The three ways to a description: a label is used as it is (CANON), without one the device's
    // last part is named (sr0), and with neither the folder's name stands in (F). The fixed drive
    // holds the others as sub-folders and still must not be listed.
    const ScopedMountTable mounts({mounted(first, DriveType::Removable, QStringLiteral("CANON"), "/dev/sdb1"),
                                   mounted(none, DriveType::Removable), mounted(root.path(), DriveType::Fixed),
                                   mounted(last, DriveType::CdRom, QString(), "/dev/sr0")});
    QString lastDrive;
    // The old entry must be gone afterwards, which shows that the list is replaced and not added
    // to.
    QStringList list{QStringLiteral("stale")};
    FindCameraDrives(&list, true, true, lastDrive, true);
    EXPECT_EQ(lastDrive, last + QLatin1Char('/'));
    EXPECT_EQ(list, QStringList({QStringLiteral("CANON (%1/)").arg(first), QStringLiteral("Device on sr0 (%1/)").arg(last)}));

    QStringList roots;
    // With its flags off the search lists bare roots instead of descriptions and leaves the disc
    // out, so the last drive found is now the first card.
    FindCameraDrives(&roots, false, false, lastDrive, false);
    EXPECT_EQ(roots, QStringList({first + QLatin1Char('/')}));
    EXPECT_EQ(lastDrive, first + QLatin1Char('/'));

    QString text;
    GetDriveDescription(none, text);
    EXPECT_EQ(text, QStringLiteral("Device on F (%1/)").arg(none));
}

// A drive whose check never ends (a dead mount) counts as none; the others are still found.
TEST_F(CameraDetectionTest, AHungDriveIsLeftOutAndTheSearchStillEnds)
{
    // Both drives stay empty because the check installed below answers for them, not their
    // contents.
    const QString hung = makeDrive(QStringLiteral("hung"), {});
    const QString card = makeDrive(QStringLiteral("card"), {});
    // Shared between the test and the check that hangs. The mutex guards both flags, and one
    // condition variable serves both directions: the test sets open, the check sets passed.
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
        bool passed = false;
    };
    // The check holds its own share of the gate, because it is still waiting when the search has
    // already returned.
    auto gate = std::make_shared<Gate>();
    const ScopedMountTable mounts({mounted(hung, DriveType::Removable), mounted(card, DriveType::Removable)});
    {
        const ScopedCameraDriveCheck check(
            [gate, hung](const QString& root, bool) {
                if (root != hung)
                    return true;
                std::unique_lock lock(gate->mutex);
                // Waiting releases the mutex, so the test can take it later to open the gate. The
                // condition is tested again after each wake-up, which also covers a gate opened
                // before the wait began.
                gate->opened.wait(lock, [&] { return gate->open; });
                gate->passed = true;
                gate->opened.notify_all();
                return true;
            },
            std::chrono::milliseconds(200));
        QString lastDrive;
        QStringList list;
        FindCameraDrives(&list, false, false, lastDrive, true);
        // The search gave up on the hung drive after its 200 milliseconds and still kept the card
        // that answered at once.
        EXPECT_EQ(list, QStringList({card + QLatin1Char('/')}));
        EXPECT_EQ(lastDrive, card + QLatin1Char('/'));
    }
    // Lets the hung check run to its end and waits for it, so that it is not left blocked when the
    // test's folders and objects go.
    std::unique_lock lock(gate->mutex);
    gate->open = true;
    gate->opened.notify_all();
    gate->opened.wait(lock, [&] { return gate->passed; });
}

} // namespace
} // namespace quiv
