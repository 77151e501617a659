// The folder chooser's published routines: names, shortening, drive roots, links, launching, folder transfer and creation.
#include "dialogs/files/OpenDirectoryRoutines.h"

#include "common/FolderSnapshot.h"
#include "browser/listing/PathShortening.h"
#include "browser/mainwindow/Settings.h"
#include "common/AskedTexts.h"
#include "common/FileSystemSupport.h"
#include "common/TestSupport.h"
#include "platform/Mounts.h"
#include "platform/Prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// Checks the folder routines one by one: pure text functions on tables of names, and the rest on
// real files and links in a temporary folder. Questions and warnings go to a scripted prompt,
// which supplies queued answers and records the texts. An answer therefore has to be queued before
// the routine that asks for it is called. Tests of transfers compare snapshots taken before and
// after, so that a partial change shows up as well as a wrong result.
class FolderRoutinesTest : public ::testing::Test {
protected:
    QString path(const QString& relative) const { return root_.path() + u'/' + relative; }

    QTemporaryDir root_;
    ScopedScriptedPrompts prompts_;
};

TEST(FolderNameTextTest, ChangeExtensionReplacesOnlyTheLastExtension)
{
    // Only a dot in the last path component can start an extension, so "/pics.old/noext" gains
    // ".jpg" instead of losing ".old/noext". A leading dot as in ".hidden" belongs to the name,
    // and an empty new extension just removes the old one.
    const struct {
        const char* file;
        const char* ext;
        const char* expected;
    } cases[] = {
        {"photo.jpg", ".png", "photo.png"},
        {"/pics/holiday.2003.jpg", ".bmp", "/pics/holiday.2003.bmp"},
        {"/pics/noext", ".jpg", "/pics/noext.jpg"},
        {"/pics.old/noext", ".jpg", "/pics.old/noext.jpg"},
        {"/pics/.hidden", ".jpg", "/pics/.hidden.jpg"},
        {"photo.JPG", "", "photo"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(changeExtension(QLatin1String(c.file), QLatin1String(c.ext)), QLatin1String(c.expected)) << c.file;
}

TEST(FolderNameTextTest, FinalPathIsTheLastComponent)
{
    // Outer spaces and a trailing slash are ignored before the last component is taken; the root
    // has no component and gives an empty text.
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/home/ann/Pictures/", "Pictures"},
        {"/home/ann/Pictures", "Pictures"},
        {"  /home/ann/photo.jpg ", "photo.jpg"},
        {"/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractFinalPath(QLatin1String(c.path)), QLatin1String(c.expected)) << c.path;
}

TEST(FolderNameTextTest, MinimizePathNameDropsFoldersFromTheFrontUntilThePathFits)
{
    // With a fixed pitch the width follows the number of characters, so each shorter step is also
    // narrower.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFixedPitch(true);
    const QFontMetrics metrics(font);
    const QString path = QStringLiteral("/Photos/2003/Holiday/img.jpg");
    // The steps have 28, 25, 20, 12, 11 and 7 characters. Given room for 20, the 28 and 25
    // character forms do not fit and "/.../Holiday/img.jpg" is the first that does.
    const char* steps[] = {"/Photos/2003/Holiday/img.jpg", "/.../2003/Holiday/img.jpg", "/.../Holiday/img.jpg",
                           "/.../img.jpg", ".../img.jpg", "img.jpg"};
    for (const char* step : steps) {
        const QString expected = QLatin1String(step);
        // The width offered is exactly that of the expected text, so a path that just fits must
        // not be shortened further.
        EXPECT_EQ(MinimizePathName(metrics, path, metrics.horizontalAdvance(expected)), expected);
    }
    // The bare file name is the shortest result; it comes back even when it does not fit.
    EXPECT_EQ(MinimizePathName(metrics, path, 0), QStringLiteral("img.jpg"));
}

TEST_F(FolderRoutinesTest, DriveRootsAreTheRootMountPointsAndTheHomeFolderByIdentity)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("plain/sub"))));
    ASSERT_TRUE(test::makeSymlink(QStringLiteral("/"), path(QStringLiteral("to-root"))));
    // The mount point differs between machines, so it is looked up for the temporary folder and
    // not written into the table.
    const auto volume = volumeOf(root_.path());
    ASSERT_TRUE(volume);
    // The link "to-root" counts as a root although its text looks like an ordinary folder, and
    // home counts with or without a final slash. A plain folder below the mount point does not,
    // nor does an empty path.
    const struct {
        QString folder;
        bool root;
    } cases[] = {
        {QStringLiteral("/"), true},
        {QDir::homePath(), true},
        {QDir::homePath() + u'/', true},
        {volume->mountPoint, true},
        {path(QStringLiteral("to-root")), true},
        {path(QStringLiteral("plain")), false},
        {path(QStringLiteral("plain/sub/")), false},
        {QStringLiteral("/usr/sh"), false},
        {QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDriveRoot(c.folder), c.root) << c.folder.toStdString();
}

TEST_F(FolderRoutinesTest, InsideAFolderIsDecidedByIdentityAndStopsAtASeparator)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("album/sub"))));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("album2"))));
    ASSERT_TRUE(test::makeSymlink(path(QStringLiteral("album")), path(QStringLiteral("alias"))));
    // The folder itself counts as inside. "album/sub/new/deeper" does too, although its last two
    // levels do not exist, so a target can be checked before it is made. "album2" begins with the
    // same letters as "album" and must still be outside, and "alias/sub" is inside only because
    // the link is followed.
    const struct {
        const char* path;
        bool inside;
    } cases[] = {
        {"album", true},        {"album/", true},        {"album/sub", true},     {"album/sub/new/deeper", true},
        {"alias/sub", true},    {"album/./sub", true},   {"album2", false},       {"album2/sub", false},
        {"album/../album2", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LiesInsideFolder(path(QLatin1String(c.path)), path(QStringLiteral("album"))), c.inside) << c.path;
}

TEST_F(FolderRoutinesTest, CreateLinkMakesASymbolicLinkUnderTheFirstFreeName)
{
    test::writeFile(path(QStringLiteral("photo.jpg")), "picture");
    test::writeFile(path(QStringLiteral("photo.lnk")), "taken");
    // This link points at nothing, so an ordinary existence check, which follows links, would call
    // the name free. The name is taken all the same, which pushes the new link on to
    // "photo(2).lnk".
    ASSERT_TRUE(test::makeSymlink(QStringLiteral("nowhere"), path(QStringLiteral("photo(1).lnk"))));

    const QString made = CreateLink(path(QStringLiteral("photo.jpg")), path(QStringLiteral("photo.lnk")));
    EXPECT_EQ(made, path(QStringLiteral("photo(2).lnk")));
    EXPECT_TRUE(QFileInfo(made).isSymLink());
    // Reading through the new link reaches the photo's bytes, which proves that it points at the
    // right file.
    EXPECT_EQ(test::readFile(made), QByteArray("picture"));
    // The file that already held the wanted name keeps its content.
    EXPECT_EQ(test::readFile(path(QStringLiteral("photo.lnk"))), QByteArray("taken"));
}

TEST(LaunchTest, AFileIsOpenedWithTheProgramOrTheDesktopAndNeverRunItself)
{
    // The file is always the single argument and never the program, even when it is an .exe. An
    // empty program is passed on as empty.
    const struct {
        const char* program;
        const char* file;
    } cases[] = {
        {"/usr/bin/gimp", "/pics/photo.jpg"},
        {"/usr/bin/gimp", "/pics/setup.EXE"},
        {"", "/pics/setup.exe"},
        {"", "/pics/photo.jpg"},
    };
    for (const auto& c : cases) {
        const LaunchCommand command = launchCommandFor(QLatin1String(c.program), QLatin1String(c.file));
        EXPECT_EQ(command.program, QLatin1String(c.program)) << c.file;
        EXPECT_EQ(command.arguments, QStringList{QLatin1String(c.file)}) << c.file;
    }
}

TEST_F(FolderRoutinesTest, AFailedLaunchIsReportedAndGivesFalse)
{
    // The path lies in the fresh temporary folder, where nothing has that name, so the start is
    // sure to fail.
    const QString missing = path(QStringLiteral("no-such-editor"));
    EXPECT_FALSE(launchFile(missing, path(QStringLiteral("photo.jpg"))));
    // Stops the test here if nothing was recorded, as the next lines read the first entry.
    ASSERT_EQ(prompts_.script().asked().size(), 1u);
    EXPECT_TRUE(prompts_.script().asked()[0].text.contains(missing));
    EXPECT_EQ(prompts_.script().asked()[0].icon, PromptIcon::Warning);
}

TEST_F(FolderRoutinesTest, LaunchingWithoutAnEditorAsksForOneAndRemembersIt)
{
    const QString missing = path(QStringLiteral("no-such-editor"));
    // An empty setting first asks whether to pick an editor, and Cancel there means that the
    // chooser is never called. A setting of "x" calls the chooser as well, and cancelling it
    // leaves the setting empty, not "x". "EDITOR" is replaced below by a path that is only known
    // at run time.
    const struct {
        const char* name;
        const char* setting;
        PromptAnswer answer;
        const char* chosen;
        int expectedChoices;
        const char* settingAfter;
    } cases[] = {
        {"not now", "", PromptAnswer::Cancel, "unused", 0, ""},
        {"chooser cancelled", "", PromptAnswer::Ok, "", 1, ""},
        {"chosen", "", PromptAnswer::Ok, "EDITOR", 1, "EDITOR"},
        {"ask every time, cancelled", "x", PromptAnswer::Ok, "", 1, ""},
        {"ask every time, chosen", "x", PromptAnswer::Ok, "EDITOR", 1, "EDITOR"},
    };
    for (const auto& c : cases) {
        // Each case has its own script, so an answer that one case leaves unused cannot reach the
        // next.
        ScopedScriptedPrompts prompts;
        prompts.script().queue(c.answer);
        Settings settings;
        settings.setText(Setting::ExtView, QLatin1String(c.setting));
        int choices = 0;
        const QString chosen = QLatin1String(c.chosen) == u"EDITOR" ? missing : QLatin1String(c.chosen);
        // The callback plays the part of the file chooser; counting its calls shows whether the
        // user would have seen it.
        const bool launched = openInImageEditor(path(QStringLiteral("photo.jpg")), settings, [&] {
            ++choices;
            return chosen;
        });
        // The launch fails in each case, yet a chosen editor is still stored: remembering the
        // choice does not depend on the program starting.
        EXPECT_FALSE(launched) << c.name << ": the editor does not exist";
        EXPECT_EQ(choices, c.expectedChoices) << c.name;
        const QString settingAfter = QLatin1String(c.settingAfter) == u"EDITOR" ? missing : QLatin1String(c.settingAfter);
        EXPECT_EQ(settings.text(Setting::ExtView), settingAfter) << c.name;
    }
}

TEST_F(FolderRoutinesTest, LongPathNameIsTheCleanAbsolutePathOfSomethingThatExists)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("a/b"))));
    // Dot parts and the final slash are resolved away, while a path that does not exist gives an
    // empty text, as the last check shows.
    EXPECT_EQ(longPathName(path(QStringLiteral("a/./b/"))), path(QStringLiteral("a/b")));
    EXPECT_EQ(longPathName(path(QStringLiteral("a/b/../b"))), path(QStringLiteral("a/b")));
    EXPECT_TRUE(longPathName(path(QStringLiteral("a/missing"))).isEmpty());
}

TEST_F(FolderRoutinesTest, FolderTreesAreCopiedAndMovedWhole)
{
    // Copying and moving use separate folders, so the second pass does not meet an album left by
    // the first.
    for (const bool copy : {true, false}) {
        const QString source = path(copy ? QStringLiteral("copy-src/album") : QStringLiteral("move-src/album"));
        const QString target = path(copy ? QStringLiteral("copy-dst") : QStringLiteral("move-dst"));
        test::makeSampleTree(source);
        ASSERT_TRUE(QDir().mkpath(target));
        const auto before = test::folderSnapshot(source);
        // Makes sure the sample tree was really built; two empty snapshots would also compare
        // equal.
        ASSERT_EQ(before.size(), 7);

        QString error;
        // The source is passed with a trailing slash and must still arrive as "album" inside the
        // target, not as loose contents.
        ASSERT_TRUE(transferFolder(copy, source + u'/', target, &error)) << error.toStdString();
        EXPECT_EQ(test::folderSnapshot(target + QStringLiteral("/album")), before) << copy;
        // The link must arrive as a link and not as a copy of what it points to.
        EXPECT_TRUE(QFileInfo(target + QStringLiteral("/album/notes-link")).isSymLink());
        // The source is there afterwards exactly when copying; a move must remove it.
        EXPECT_EQ(QFileInfo::exists(source), copy);
        if (copy) {
            EXPECT_EQ(test::folderSnapshot(source), before);
        }
    }
}

TEST_F(FolderRoutinesTest, AFolderCopyReportsEachFileItWrites)
{
    test::writeFile(path(QStringLiteral("src/album/a.jpg")), "a");
    test::writeFile(path(QStringLiteral("src/album/deeper/b.jpg")), "b");
    test::writeFile(path(QStringLiteral("src/album/deeper/c.jpg")), "c");
    // The album now holds four entries besides its sub-folder's own name, three files and this
    // link; the link is neither reported nor counted in the total.
    ASSERT_TRUE(test::makeSymlink(path(QStringLiteral("src/album/a.jpg")), path(QStringLiteral("src/album/link.jpg"))));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("dst"))));
    QStringList reports;
    ASSERT_TRUE(transferFolder(true, path(QStringLiteral("src/album")), path(QStringLiteral("dst")), nullptr,
                                    [&](const QString& file, int done, int total) {
                                        reports << QStringLiteral("%1 %2/%3").arg(file).arg(done).arg(total);
                                    }));
    // The order in which the files are visited is not part of what is checked, so the reports are
    // sorted first.
    reports.sort();
    EXPECT_EQ(reports.size(), 3);
    // Each report must already carry the full total of 3, so the files are counted before the
    // first one is reported.
    EXPECT_EQ(reports.filter(QStringLiteral("/3")).size(), 3) << reports.join(u'|').toStdString();
    // Just one report may say 3/3, the one for the last file, which shows that the running count
    // moves on.
    EXPECT_EQ(reports.filter(QStringLiteral(" 3/3")).size(), 1) << reports.join(u'|').toStdString();
    EXPECT_EQ(test::readFile(path(QStringLiteral("dst/album/deeper/c.jpg"))), QByteArray("c"));
}

TEST_F(FolderRoutinesTest, RefusedTransfersLeaveEverythingAsItWas)
{
    const QString album = path(QStringLiteral("album"));
    test::makeSampleTree(album);
    ASSERT_TRUE(test::makeSymlink(album, path(QStringLiteral("alias"))));
    // This album has the same name as the one to be transferred, so a transfer into "other" would
    // have to merge or replace.
    test::makeSampleTree(path(QStringLiteral("other/album")));
    const auto before = test::folderSnapshot(album);
    const auto otherBefore = test::folderSnapshot(path(QStringLiteral("other")));
    // The two link cases look harmless as text: "alias/sub/deeper" lies inside the album, and
    // "alias" is the album itself. They can only be refused by finding out which folder the paths
    // really name.
    const struct {
        const char* name;
        QString source;
        QString target;
    } cases[] = {
        {"into its own sub-folder", album, album + QStringLiteral("/sub")},
        {"into itself", album, album},
        {"onto itself by a new name", album, album + QStringLiteral("/sub/renamed")},
        {"into itself through a link", album, path(QStringLiteral("alias/sub/deeper"))},
        {"the same folder through a link", path(QStringLiteral("alias")), root_.path()},
        {"onto an existing folder", album, path(QStringLiteral("other"))},
        {"a drive root", QStringLiteral("/"), album},
        {"a missing folder", path(QStringLiteral("missing")), album},
    };
    for (const bool copy : {true, false}) {
        for (const auto& c : cases) {
            QString error;
            EXPECT_FALSE(transferFolder(copy, c.source, c.target, &error)) << c.name;
            EXPECT_FALSE(error.isEmpty()) << c.name;
            // Compared after each refusal, so the first case that changes anything is the one
            // named in the output.
            EXPECT_EQ(test::folderSnapshot(album), before) << c.name;
            EXPECT_EQ(test::folderSnapshot(path(QStringLiteral("other"))), otherBefore) << c.name;
        }
    }
}

TEST_F(FolderRoutinesTest, CreatingAFolderAsksFirstAndMakesEveryLevel)
{
    const QString wanted = path(QStringLiteral("new/deeper/deepest"));
    prompts_.script().queue(PromptAnswer::Cancel);
    EXPECT_FALSE(offerToCreateFolder(wanted));
    // The topmost new level is checked, because a stray "new" would remain even if the deeper ones
    // were never made.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("new"))));

    prompts_.script().queue(PromptAnswer::Ok);
    EXPECT_TRUE(offerToCreateFolder(QStringLiteral("  ") + wanted + QStringLiteral("/ ")));
    EXPECT_TRUE(QFileInfo(wanted).isDir());
    // Both calls ask the same text although only the second passed spaces and a final slash: the
    // folder is trimmed and shown with one slash either way.
    const QStringList expected{QStringLiteral("The directory, ") + wanted
                                   + QStringLiteral("/ does not exist.  Would you like to create it?"),
                               QStringLiteral("The directory, ") + wanted
                                   + QStringLiteral("/ does not exist.  Would you like to create it?")};
    EXPECT_EQ(test::askedTexts(prompts_), expected);
}

TEST_F(FolderRoutinesTest, AFailedLevelRemovesTheLevelsMadeBeforeIt)
{
    // Common Linux file systems limit a name to 255 bytes, so this level fails after "made" and
    // "also-made" have been created.
    const QString tooLong = QString(300, u'x');
    const QString wanted = path(QStringLiteral("made/also-made/") + tooLong);
    int refreshes = 0;
    prompts_.script().queue(PromptAnswer::Ok);
    EXPECT_FALSE(offerToCreateFolder(wanted, [&] { ++refreshes; }));
    // Checking the top level is enough: if "made" is gone, so is everything that was created below
    // it.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("made"))));
    // The callback still runs once after a failure.
    EXPECT_EQ(refreshes, 1);
    // Entry 0 is the question and entry 1 the error; value() gives an empty text instead of
    // failing if there is no second entry.
    EXPECT_EQ(test::askedTexts(prompts_).value(1),
              QStringLiteral("An error was encountered whilst trying to create the folder, ") + wanted + u'/');
}

TEST_F(FolderRoutinesTest, TheRootAndRelativePathsAreNeverCreated)
{
    // These are turned down before any question, so no answer is queued and none may be asked for.
    for (const char* folder : {"/", "relative/folder", ""})
        EXPECT_FALSE(offerToCreateFolder(QLatin1String(folder))) << folder;
    EXPECT_TRUE(prompts_.script().asked().empty());
}

} // namespace
} // namespace quiv
