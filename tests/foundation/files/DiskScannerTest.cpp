/*
 * Scans a small real folder tree with DiskScanner and checks which files and folders its events
 * report. The fixture's handlers collect paths and count finish events, and they keep adding
 * across scans, so a test that scans twice clears files in between. Listing order within a folder
 * is not relied on: results are sorted before comparison, and order is checked only where a
 * parent's files must precede those of its sub folders.
 */
#include "foundation/files/DiskScanner.h"

#include "common/FileSystemSupport.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace quiv {
namespace {

class DiskScannerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tree mixes a hidden file, an upper-case extension and a .git folder, whose e.jpg is
        // missing from every expected list.
        for (const char* name : {"a.jpg", ".h.jpg", "b.png", "sub/c.jpg", "sub/deeper/d.JPG", ".git/e.jpg"})
            test::writeFile(root(name), "x");
        // A pipe is no regular file and must not be reported, although its name matches *.jpg.
        ASSERT_TRUE(test::makeFifo(root("fifo.jpg")));
        // This link leads back to the start folder, so a scan that followed it would go round in
        // circles. The link to a file below is expected in the results under its own name.
        ASSERT_TRUE(test::makeSymlink(dir.path(), root("sub/loop")));
        ASSERT_TRUE(test::makeSymlink(root("a.jpg"), root("link.jpg")));
        scan.setStartDirectory(dir.path());
        scan.OnFileFound = [this](DiskScanner&, const QString& file) { files.append(file); };
        scan.OnDirFound = [this](DiskScanner&, const QString& folder) { folders.append(folder); };
        scan.OnScanFinish = [this](DiskScanner&) { ++finished; };
    }

    QString root(const QString& name = {}) const { return name.isEmpty() ? dir.path() : dir.filePath(name); }
    QStringList sorted(QStringList list) const
    {
        list.sort();
        return list;
    }
    QStringList rooted(const QStringList& names) const
    {
        QStringList paths;
        for (const QString& name : names)
            paths.append(root(name));
        // Sorted here already, so only the scanner's own list needs sorting at the comparison.
        return sorted(paths);
    }

    QTemporaryDir dir;
    DiskScanner scan;
    QStringList files;
    QStringList folders;
    int finished = 0;
};

TEST_F(DiskScannerTest, TheDefaultMaskReportsEveryRegularFileAndNeverLoops)
{
    EXPECT_TRUE(scan.Scan());
    EXPECT_EQ(sorted(files), rooted({".h.jpg", "a.jpg", "b.png", "link.jpg", "sub/c.jpg", "sub/deeper/d.JPG"}));
    // The start folder is reported as well, not just the folders below it.
    EXPECT_EQ(sorted(folders), sorted({root(), root("sub"), root("sub/deeper")}));
    EXPECT_EQ(finished, 1);
}

TEST_F(DiskScannerTest, AMaskReportsAFoldersMatchingFilesBeforeItsSubFolders)
{
    scan.setFileMask("*.jpg");
    scan.Scan();
    EXPECT_EQ(sorted(files), rooted({".h.jpg", "a.jpg", "link.jpg", "sub/c.jpg", "sub/deeper/d.JPG"}));
    EXPECT_LT(files.indexOf(root("a.jpg")), files.indexOf(root("sub/c.jpg")));
    EXPECT_LT(files.indexOf(root("sub/c.jpg")), files.indexOf(root("sub/deeper/d.JPG")));
}

TEST_F(DiskScannerTest, WithoutRecursionOnlyTheStartFolderIsScannedAndNoFolderIsReported)
{
    scan.setRecurseDirectories(false);
    scan.Scan();
    EXPECT_EQ(sorted(files), rooted({".h.jpg", "a.jpg", "b.png", "link.jpg"}));
    EXPECT_TRUE(folders.isEmpty());
    files.clear();
    // The upper-case mask must still find b.png, as masks ignore letter case.
    scan.setFileMask("*.PNG");
    scan.Scan();
    EXPECT_EQ(files, rooted({"b.png"}));
}

TEST_F(DiskScannerTest, HiddenFilesCanBeLeftOut)
{
    scan.setIncludeHiddenFiles(false);
    scan.Scan();
    EXPECT_FALSE(files.contains(root(".h.jpg")));
    EXPECT_TRUE(files.contains(root("a.jpg")));
}

TEST_F(DiskScannerTest, ATrailingSlashIsDroppedFromTheStartFolder)
{
    scan.setStartDirectory(root() + "/");
    EXPECT_EQ(scan.startDirectory(), root());
    scan.setRecurseDirectories(false);
    scan.Scan();
    EXPECT_TRUE(files.contains(root("a.jpg")));
    // For the root folder the slash is the whole path; dropping it would leave an empty string.
    scan.setStartDirectory("/");
    EXPECT_EQ(scan.startDirectory(), "/");
}

TEST_F(DiskScannerTest, TheRootFolderIsAValidStartAndPseudoFileSystemsAreNeverWalked)
{
    scan.setStartDirectory("/");
    scan.setRecurseDirectories(false);
    scan.Scan();
    for (const QString& file : files) {
        EXPECT_TRUE(file.startsWith('/'));
        // Adding a separator after the root's own slash would give paths such as //name.
        EXPECT_FALSE(file.startsWith("//"));
    }
    files.clear();
    scan.setRecurseDirectories(true);
    for (const char* pseudo : {"/proc", "/sys"}) {
        scan.setStartDirectory(pseudo);
        scan.Scan();
    }
    EXPECT_TRUE(files.isEmpty());
    // One finish event for the root folder and one each for /proc and /sys: a start folder that is
    // not walked still ends with the event.
    EXPECT_EQ(finished, 3);
}

TEST_F(DiskScannerTest, StopFromAHandlerFinishesTheFolderButEntersNoOther)
{
    scan.OnFileFound = [this](DiskScanner& sender, const QString& file) {
        files.append(file);
        // Stop takes effect between folders, not between files: the first file calls it, yet all
        // four files of the start folder arrive, and sub is neither entered nor reported.
        sender.Stop();
    };
    scan.Scan();
    EXPECT_EQ(sorted(files), rooted({".h.jpg", "a.jpg", "b.png", "link.jpg"}));
    EXPECT_EQ(folders, QStringList{root()});
    EXPECT_EQ(finished, 1);
    files.clear();
    scan.Scan();
    EXPECT_FALSE(files.isEmpty()) << "a new scan clears the stop";
}

TEST_F(DiskScannerTest, AnErrorFromAHandlerEndsTheScanAfterTheFinishEvent)
{
    scan.OnFileFound = [](DiskScanner&, const QString&) { throw std::runtime_error("handler failed"); };
    // The handler's exception leaves through Scan with its type intact, but the finish event has
    // been sent by then.
    EXPECT_THROW(scan.Scan(), std::runtime_error);
    EXPECT_EQ(finished, 1);
}

TEST_F(DiskScannerTest, TemporaryFoldersCanBeSkipped)
{
    // Four of these folders are to be skipped; tempo shows that merely beginning with temp is not
    // enough.
    for (const char* name : {"Temp/t.jpg", "MyCache/c.jpg", "recycler/r.jpg", "temporary/x.jpg", "tempo/kept.jpg"})
        test::writeFile(root(name), "x");
    scan.setIgnoreTempFolders(true);
    scan.setFileMask("*.jpg");
    scan.Scan();
    EXPECT_TRUE(files.contains(root("tempo/kept.jpg")));
    for (const char* skipped : {"Temp/t.jpg", "MyCache/c.jpg", "recycler/r.jpg", "temporary/x.jpg"})
        EXPECT_FALSE(files.contains(root(skipped))) << skipped;
}

} // namespace
} // namespace quiv
