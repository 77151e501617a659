// Start-up and shut-down of the main window, on the offscreen platform, with
// the user's folders and settings in a private temporary tree.

#include "browser/mainwindow/MainWindow.h"

#include "browser/commands/Favourites.h"
#include "browser/listing/BrowseList.h"
#include "browser/mainwindow/StartupPassword.h"
#include "browser/thumbnails/ThumbnailGrid.h"
#include "common/AskedTexts.h"
#include "common/ScopedConfigFolder.h"
#include "common/ScopedCurrentFolder.h"
#include "common/ScopedEnvironment.h"
#include "common/TestSupport.h"
#include "dialogs/widgets/InputDialog.h"
#include "dialogs/files/MoveDialog.h"
#include "foundation/files/FileRoutines.h"
#include "foundation/core/CommonRoutines.h"
#include "platform/Prompts.h"
#include "platform/RegistryStore.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <gtest/gtest.h>

#include <random>

namespace quiv {
namespace {

// The default key of store() and stored(). The reminders and the toolbar state live in subkeys of
// it.
const QString kKey = QStringLiteral("SOFTWARE\\Tovane\\Quiv Viewer");
// The default Options digits as a close writes them back (position 21 is
// always written 0), with their check digits.
const QString kPackedDefaultOptions = QStringLiteral("1111132101010200100010") + QStringLiteral("17");

// Verifiers made in the tests are stretched less, so that checks stay quick.
constexpr int kQuickIterations = 1000;
// Shown after the first and second wrong answers; the third brings kLockedOut instead.
const QString kIncorrect = QStringLiteral("The password you entered was incorrect please try again!");
const QString kLockedOut = QStringLiteral("You failed to enter the correct password.  Quiv Viewer cannot be opened!");

// Puts the home, data, cache and settings folders of each test in temporary places and records the
// prompts instead of showing them. Tests usually store values first, then start a window, close it
// and read back what it wrote. Loops over several cases open a further settings folder for each,
// so that one case does not see what another saved.
class StartupTest : public testing::Test {
protected:
    // The data and cache folders are named but not made, so a test can check that the program
    // makes them, or put a plain file in their place.
    StartupTest()
    {
        userFolders_.set("HOME", path(QStringLiteral("home")));
        userFolders_.set("XDG_DATA_HOME", path(QStringLiteral("data")));
        userFolders_.set("XDG_CACHE_HOME", path(QStringLiteral("cache")));
    }

    QString path(const QString& relative) const { return root_.path() + u'/' + relative; }
    QString program() const { return path(QStringLiteral("bin/quivview")); }
    // Ends with a slash, so that file names can be appended directly.
    QString userDataFolder() const { return path(QStringLiteral("data/Tovane/Quiv Viewer/")); }

    void SetUp() override
    {
        // The folder exists, but no program file is put into it; the window is just told that it
        // was started from there.
        QDir().mkpath(path(QStringLiteral("bin")));
        QDir().mkpath(path(QStringLiteral("home/Pictures")));
    }

    // The probe answers questions about folders, such as whether one can be written. A test can
    // replace an answer to act out a condition the disk does not have.
    std::unique_ptr<MainWindow> create(QStringList arguments = {}, const FolderProbe& probe = FolderProbe::disk())
    {
        MainWindow::StartOptions options;
        options.programFile = program();
        options.arguments = std::move(arguments);
        options.screen = QSize(1024, 768);
        options.probe = probe;
        return std::make_unique<MainWindow>(std::move(options));
    }

    // Showing the window is what runs the set-up. Tests that look at the state before it call
    // create() and show the window themselves.
    std::unique_ptr<MainWindow> start(QStringList arguments = {})
    {
        auto window = create(std::move(arguments));
        window->show();
        return window;
    }

    static void store(const QString& name, const QString& value, const QString& key = kKey)
    {
        RegistryStore::writeString(HKEY_CURRENT_USER, key, name, value);
    }

    // A missing value comes back as nullopt, which keeps it apart from a value stored as empty
    // text.
    static std::optional<QString> stored(const QString& name, const QString& key = kKey)
    {
        return RegistryStore::readString(HKEY_CURRENT_USER, key, name);
    }

    // Covers the fixture's own prompts. Tests that open a further ScopedScriptedPrompts read that
    // one directly.
    QStringList askedTexts() { return test::askedTexts(prompts_); }

    test::ScopedCurrentFolder workingFolder_;
    // Declared before the environment, so on destruction the variables are put back before the
    // folders they name are deleted.
    QTemporaryDir root_;
    test::ScopedConfigFolder config_;
    test::ScopedEnvironment userFolders_;
    ScopedScriptedPrompts prompts_;
};

TEST_F(StartupTest, FirstStartMakesTheDataAndCacheFoldersAndTheDescriptionStore)
{
    auto window = start();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->ready());
    EXPECT_FALSE(window->setupPending());
    EXPECT_TRUE(window->firstRunOfVersion());
    EXPECT_EQ(window->findDataFolder(), userDataFolder());
    EXPECT_EQ(window->descriptionStorePath(), userDataFolder() + QStringLiteral("descrip.dat"));
    // A new store consists of its section header alone, with a CRLF.
    EXPECT_EQ(test::readFile(window->descriptionStorePath()), QByteArray("[Descriptions]\r\n"));
    EXPECT_EQ(window->thumbnailCacheFolder(), path(QStringLiteral("cache/Tovane/Common/Cache/")));
    EXPECT_TRUE(QFileInfo(window->thumbnailCacheFolder()).isDir());
    EXPECT_EQ(window->ImageDimensionsCache().cacheDirectory(), window->thumbnailCacheFolder());
    EXPECT_EQ(window->helpFile(), path(QStringLiteral("bin/help/index.html")));
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join(u'|').toStdString();
}

TEST_F(StartupTest, AnExistingDescriptionStoreIsLeftAsItIs)
{
    // Holds one description, so a store made anew would be noticed by its missing line.
    test::writeFile(userDataFolder() + QStringLiteral("descrip.dat"), "[Descriptions]\r\n/a.jpg=>sea<\r\n");
    auto window = start();
    EXPECT_EQ(test::readFile(window->descriptionStorePath()), QByteArray("[Descriptions]\r\n/a.jpg=>sea<\r\n"));
}

TEST_F(StartupTest, DirsLstKeepsEveryDataFileBesideTheProgram)
{
    // The file is empty: its presence beside the program is enough to move the data there.
    test::writeFile(path(QStringLiteral("bin/dirs.lst")), "");
    auto window = start();
    EXPECT_EQ(window->findDataFolder(), path(QStringLiteral("bin/")));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("bin/descrip.dat"))));
    // The description store already exists after the start, while the two folder lists are checked
    // after this close.
    window->close();
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("bin/favdir.txt"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("bin/recent.dat"))));
    EXPECT_FALSE(QFileInfo::exists(userDataFolder())) << "nothing goes to the user's data folder";
}

TEST_F(StartupTest, AnUnreadableSettingsFileIsKeptAsideAndTheUserToldOnce)
{
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 noise(32);
    QByteArray garbage(3 * 1024 * 1024, '\0');
    for (char& byte : garbage)
        byte = static_cast<char>(noise());
    const QString settingsFile = RegistryStore::filePath(HKEY_CURRENT_USER);
    test::writeFile(settingsFile, garbage);
    {
        auto window = start();
        EXPECT_TRUE(window->firstRunOfVersion());
        // Part of the name varies, so the file is looked up by a pattern, and exactly one match is
        // expected.
        const QStringList kept = QDir(config_.path()).entryList({QStringLiteral("HKEY_CURRENT_USER.unreadable-*.reg")});
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(test::readFile(config_.filePath(kept.first())), garbage) << "kept byte for byte";
        EXPECT_EQ(askedTexts(), QStringList{QStringLiteral("Your settings could not be read and have been reset. The "
                                                           "unreadable file is kept as:\n")
                                            + config_.filePath(kept.first())});
        window->close();
    }
    // The close has written a readable settings file, so the next start is no first run and has
    // nothing to report.
    EXPECT_EQ(stored(QStringLiteral("Version")), QStringLiteral("Quiv Viewer ") + GetAppVersion());
    auto next = start();
    EXPECT_FALSE(next->firstRunOfVersion());
    // The fixture's prompts span both starts, so the count of one covers the second start too.
    EXPECT_EQ(askedTexts().size(), 1) << "the user is told once";
}

TEST_F(StartupTest, AnUnusableDataFolderWithoutDirsLstKeepsTheListsOutOfTheProgramFolder)
{
    // A plain file where a folder is needed stops the creation of anything below it, even for
    // root, whom permissions would not stop.
    test::writeFile(path(QStringLiteral("data")), "a file where the data folder should be");
    const QString configData = config_.filePath(QStringLiteral("Quiv Viewer/"));
    auto window = start();
    EXPECT_EQ(window->findDataFolder(), configData);
    window->folderLists().setFavourites({path(QStringLiteral("home/Pictures/"))});
    window->close();
    EXPECT_EQ(test::readFile(configData + QStringLiteral("favdir.txt")),
              (path(QStringLiteral("home/Pictures/")) + QStringLiteral("\r\n")).toUtf8());
    EXPECT_TRUE(QFileInfo::exists(configData + QStringLiteral("recent.dat")));
    EXPECT_TRUE(QFileInfo::exists(configData + QStringLiteral("descrip.dat")));
    // The folder was made empty by SetUp, so an empty listing shows that neither the start nor the
    // close wrote there.
    EXPECT_EQ(QDir(path(QStringLiteral("bin"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList())
        << "the program's folder may be shared by every user";
}

TEST_F(StartupTest, AnUnusableCacheFolderGivesWayToTheUsualOneOrIsToldOnce)
{
    test::writeFile(path(QStringLiteral("cache")), "a file where the cache folder should be");
    {
        auto window = start();
        // The second choice is .cache in the home folder, taken without a message because it still
        // lasts from one start to the next.
        EXPECT_EQ(window->thumbnailCacheFolder(), path(QStringLiteral("home/.cache/Tovane/Common/Cache/")));
        EXPECT_TRUE(QFileInfo(window->thumbnailCacheFolder()).isDir());
        EXPECT_EQ(window->ImageDimensionsCache().cacheDirectory(), window->thumbnailCacheFolder());
        EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join(u'|').toStdString();
        window->close();
    }
    // The first start has made this folder, so it has to go before a plain file can take its name.
    ASSERT_TRUE(QDir(path(QStringLiteral("home/.cache"))).removeRecursively());
    test::writeFile(path(QStringLiteral("home/.cache")), "and another one");
    auto window = start();
    EXPECT_EQ(window->thumbnailCacheFolder(), GetTempFolder());
    ASSERT_EQ(askedTexts().size(), 1);
    // The message names the folder that was wanted first, not the one in the home folder that
    // failed after it.
    EXPECT_EQ(askedTexts().first(),
              QStringLiteral("No folder could be made or written for the thumbnail cache (") + path(QStringLiteral("cache"))
                  + QStringLiteral("/Tovane/Common/Cache/). Thumbnails will be made again each time Quiv Viewer starts."));
}

TEST_F(StartupTest, OnAFirstStartCopyToProposesThePicturesFolder)
{
    // The contents are no picture, yet the file is listed, as the count below shows.
    test::writeFile(path(QStringLiteral("home/Pictures/sea.jpg")), "not really a picture");
    auto window = start();
    window->setFolderTreePath(path(QStringLiteral("home/Pictures")));
    window->SetDirectory(path(QStringLiteral("home/Pictures")), true, false);
    ASSERT_EQ(window->fileList()->count(), 1);
    // The command works on the selection and the current file, so both are set by hand, as a click
    // in the list would do.
    window->fileList()->setAllSelected(true);
    window->fileList()->setCurrentIndex(0);
    window->takeCurrentListFile();
    QAction* copy = window->action(QStringLiteral("mkCopyFiles"));
    // The menu is not opened in the test, so the signal is sent by hand to bring its commands up
    // to date before the state of this one is checked.
    emit window->menuBar()->findChild<QMenu*>(QStringLiteral("MenuImage"))->aboutToShow();
    ASSERT_TRUE(copy->isEnabled());
    QString proposed;
    // Queued before trigger(), which does not return while the dialog is open. Naming the window
    // as context drops the call if the window is destroyed first.
    QTimer::singleShot(0, window.get(), [&] {
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<MoveDialog*>(QApplication::activeModalWidget()); }, 5000));
        auto* dialog = qobject_cast<MoveDialog*>(QApplication::activeModalWidget());
        proposed = dialog->destinationEdit()->text();
        // Rejecting the dialog ends trigger() without a copy being made.
        dialog->reject();
    });
    copy->trigger();
    EXPECT_EQ(proposed, path(QStringLiteral("home/Pictures/")));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("home/Pictures/sea.jpg"))));
}

TEST_F(StartupTest, AnUnwritableDataFolderFallsBackToTheConfigFolderAndItsListsAreKept)
{
    const QString configData = config_.filePath(QStringLiteral("Quiv Viewer/"));
    FolderProbe probe = FolderProbe::disk();
    // The comparison is exact, so the folder must be asked about with its closing slash. Every
    // other folder counts as not writable, whatever the disk allows.
    probe.isWritable = [configData](const QString& folder) { return folder == configData; };
    {
        auto window = create({}, probe);
        window->show();
        EXPECT_EQ(window->findDataFolder(), configData);
        EXPECT_EQ(window->descriptionStorePath(), configData + QStringLiteral("descrip.dat"));
        EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join(u'|').toStdString();
        // The pictures folder is given first, but the saved file has /srv/photos/ ahead of it, and
        // the next start returns them in the order of the file.
        window->folderLists().setFavourites({path(QStringLiteral("home/Pictures/")), QStringLiteral("/srv/photos/")});
        window->close();
    }
    EXPECT_EQ(test::readFile(configData + QStringLiteral("favdir.txt")),
              (QStringLiteral("/srv/photos/\r\n") + path(QStringLiteral("home/Pictures/")) + QStringLiteral("\r\n")).toUtf8());
    // The same probe is needed again, otherwise this start would take the usual data folder and
    // miss the saved lists.
    auto next = create({}, probe);
    next->show();
    EXPECT_EQ(next->folderLists().favourites(),
              (QStringList{QStringLiteral("/srv/photos/"), path(QStringLiteral("home/Pictures/"))}));
}

TEST_F(StartupTest, WithoutAnyPersistentFolderTheUserIsToldOnceAndNoListGoesToTheTemporaryFolder)
{
    FolderProbe probe = FolderProbe::disk();
    probe.isWritable = [](const QString&) { return false; };
    const QString temporary = GetTempFolder();
    // The temporary folder is not private to the test, so files left there by something else would
    // spoil the last check.
    for (const char* name : {"favdir.txt", "recent.dat", "descrip.dat"})
        QFile::remove(temporary + QLatin1String(name));
    auto window = create({}, probe);
    window->show();
    EXPECT_EQ(window->findDataFolder(), temporary);
    EXPECT_TRUE(window->descriptionStorePath().isEmpty()) << "descriptions are switched off";
    // A single message covers the loss of the lists and of the descriptions.
    ASSERT_EQ(askedTexts().size(), 1);
    EXPECT_TRUE(askedTexts().first().contains(QStringLiteral("will not be kept"))) << askedTexts().first().toStdString();
    // Saving a favourites list fails with its message rather than going where it would be lost.
    ScopedScriptedInput input;
    // Answers the box that asks for a name; the list would be saved as Trip.fvt.
    input.script().queue(QStringLiteral("Trip"));
    window->favourites().addFile(path(QStringLiteral("home/Pictures/sea.jpg")));
    window->favourites().saveFavouritesListAs();
    // The second message is the one for the failed save.
    EXPECT_EQ(askedTexts().size(), 2);
    window->close();
    for (const char* name : {"favdir.txt", "recent.dat", "descrip.dat", "Trip.fvt"})
        EXPECT_FALSE(QFileInfo::exists(temporary + QLatin1String(name))) << name;
}

TEST_F(StartupTest, FolderNamesThatAreNotUtf8SurviveAStartAndClose)
{
    // The byte e9 is not valid UTF-8 before a "-". An ordinary conversion would replace it and the
    // folder could no longer be found. In the literal the "-" also ends the hex escape, since it
    // is no hex digit.
    const QByteArray favourites = "/tmp/caf\xe9-latin1\r\n";
    // Has one line more than the favourites, so the two files cannot be mistaken for each other.
    const QByteArray recent = "/tmp/caf\xe9-latin1\r\n/\r\n";
    test::writeFile(userDataFolder() + QStringLiteral("favdir.txt"), favourites);
    test::writeFile(userDataFolder() + QStringLiteral("recent.dat"), recent);
    auto window = start();
    window->close();
    EXPECT_EQ(test::readFile(userDataFolder() + QStringLiteral("favdir.txt")), favourites);
    EXPECT_EQ(test::readFile(userDataFolder() + QStringLiteral("recent.dat")), recent);
}

TEST_F(StartupTest, StartAndCloseWritesEveryValueInOneGo)
{
    auto window = start();
    window->close();
    // Goes through the settings table itself, so a setting added there is covered without a change
    // to this test.
    for (const SettingDef& def : Settings::table()) {
        const QString key = def.group == SettingGroup::Main ? kKey : kKey + QStringLiteral("\\Warning");
        EXPECT_TRUE(stored(QLatin1String(def.name), key).has_value()) << def.name;
    }
    EXPECT_EQ(stored(QStringLiteral("Version")), QStringLiteral("Quiv Viewer ") + GetAppVersion());
    // The 17 at the end is the sum of the 22 digits before it.
    EXPECT_EQ(stored(QStringLiteral("Options")), kPackedDefaultOptions);
    EXPECT_EQ(stored(QStringLiteral("ExePath")), program());
    EXPECT_EQ(stored(QStringLiteral("InstallDir")), path(QStringLiteral("bin/")));
    // This value lies under another key, beside the viewer's own one.
    EXPECT_EQ(stored(QStringLiteral("Quiv Viewer_Path"), QStringLiteral("SOFTWARE\\Tovane\\Common")),
              path(QStringLiteral("bin/")));
    EXPECT_TRUE(stored(QStringLiteral("State"), kKey + QStringLiteral("\\Toolbars")).has_value());
    EXPECT_EQ(stored(QStringLiteral("CurrentBookmark")), QStringLiteral("<default>"));
    // With no list stored before, the favourites hold the pictures folder.
    EXPECT_EQ(test::readFile(userDataFolder() + QStringLiteral("favdir.txt")),
              (path(QStringLiteral("home/Pictures/")) + QStringLiteral("\r\n")).toUtf8());
}

TEST_F(StartupTest, ANextStartReadsWhatTheLastOneWrote)
{
    // The values differ from the defaults and the size fits the 1024 by 768 screen given by
    // create(), so it can be taken over unchanged.
    store(QStringLiteral("FRWidth"), QStringLiteral("700"));
    store(QStringLiteral("FRHeight"), QStringLiteral("500"));
    store(QStringLiteral("ZoomingViz"), QStringLiteral("True"));
    store(QStringLiteral("Mode3Height"), QStringLiteral("150"));
    store(QStringLiteral("FileGridWidth"), QStringLiteral("300"));
    store(QStringLiteral("Fast"), QStringLiteral("False"));
    // The last digit is 1 here, which raises the sum and so the check digits from 17 to 18.
    store(QStringLiteral("Options"), QStringLiteral("1111132101010200100011") + QStringLiteral("18"));
    store(QStringLiteral("WarningGIFAnim"), QStringLiteral("False"), kKey + QStringLiteral("\\Warning"));
    auto window = start();
    EXPECT_EQ(window->size(), QSize(700, 500));
    // Mode3Height gives the height of the tabs and FileGridWidth their width.
    EXPECT_EQ(window->modeTabs()->height(), 150);
    EXPECT_EQ(window->modeTabs()->width(), 300);
    EXPECT_TRUE(window->settings().flag(Setting::ZoomingViz));
    EXPECT_FALSE(window->settings().flag(Setting::WarningGIFAnim));
    EXPECT_FALSE(window->action(QStringLiteral("btnFast"))->isChecked()) << "Options digit 14 is 0";
    EXPECT_TRUE(window->action(QStringLiteral("btnssup"))->isChecked());
    EXPECT_TRUE(window->action(QStringLiteral("loopbtn"))->isChecked());
    window->close();
    // Closing must write the sizes back as they were read, or the window would drift with each
    // start.
    EXPECT_EQ(stored(QStringLiteral("FRWidth")), QStringLiteral("700"));
    EXPECT_EQ(stored(QStringLiteral("Mode3Height")), QStringLiteral("150"));
    EXPECT_EQ(stored(QStringLiteral("FileGridWidth")), QStringLiteral("300"));
    EXPECT_EQ(stored(QStringLiteral("WarningGIFAnim"), kKey + QStringLiteral("\\Warning")), QStringLiteral("False"));
}

TEST_F(StartupTest, NumbersBeyondWhatTheWindowCanTakeStartWithTheirDefaults)
{
    store(QStringLiteral("ThumbMode"), QStringLiteral("1"));
    // The largest 32-bit number: it reads as a valid int but is useless as a width, and adding to
    // it would overflow.
    store(QStringLiteral("IconInfoColWidth"), QStringLiteral("2147483647"));
    store(QStringLiteral("FilenameColWidth"), QStringLiteral("2147483647"));
    // This window is not shown, so no stored width has been applied to its grid. It is destroyed
    // at the end of the statement, before the real start.
    const int gridsOwnWidth = create()->ThumbGrid()->IconInfoColumnWidth();
    auto window = start();
    EXPECT_EQ(window->ThumbGrid()->IconInfoColumnWidth(), gridsOwnWidth);
    EXPECT_GT(window->ThumbGrid()->defaultColumnWidth(), 0);
    // The screen is 1024 wide, so a usable column must be narrower.
    EXPECT_LT(window->ThumbGrid()->defaultColumnWidth(), 1024);
    window->close();
    // The value is written back as -1, so the oversized number does not return at the next start.
    EXPECT_EQ(stored(QStringLiteral("IconInfoColWidth")), QStringLiteral("-1"));
    EXPECT_EQ(stored(QStringLiteral("FilenameColWidth")), QStringLiteral("-1"));
}

TEST_F(StartupTest, TheSlideshowOrderComesFromItsOptionsDigitAndGoesBackIntoIt)
{
    const struct {
        QChar digit;
        const char* button;
    } cases[] = {{u'1', "btnssdown"}, {u'2', "btnssup"}, {u'3', "btnssrandom"}};
    for (const auto& c : cases) {
        // Hides the settings of the fixture for this round, so each order starts from empty
        // settings.
        test::ScopedConfigFolder fresh;
        QString digits = QString::fromLatin1(OptionsString::kDefaultDigits);
        digits[OptionsString::SlideshowOrder] = c.digit;
        // The check digits have to be worked out again after a digit is changed, or the options
        // would count as corrupted.
        store(QStringLiteral("Options"), digits + OptionsString::checkDigitsOf(digits));
        auto window = start();
        EXPECT_TRUE(window->action(QLatin1String(c.button))->isChecked()) << c.button;
        window->close();
        // Takes the one digit out of the stored text. A missing value becomes empty text, which
        // cannot equal the digit.
        EXPECT_EQ(stored(QStringLiteral("Options")).value_or(QString()).mid(OptionsString::SlideshowOrder, 1),
                  QString(c.digit))
            << c.button;
    }
}

TEST_F(StartupTest, ARememberedStartFolderFollowsTheTreeAndAChosenOneStays)
{
    const QString chosen = path(QStringLiteral("home/chosen"));
    const QString browsed = path(QStringLiteral("home/Pictures/browsed"));
    for (const QString& folder : {chosen, browsed})
        QDir().mkpath(folder);
    // With 0 the chosen folder must stay although the tree has moved. With 1 the folder browsed
    // last takes its place.
    const struct {
        char remember;
        QString lastDirAfterClose;
    } cases[] = {{'0', chosen}, {'1', browsed}};
    for (const auto& c : cases) {
        // Adds the digit to each failure message of this round.
        SCOPED_TRACE(c.remember);
        test::ScopedConfigFolder fresh;
        QString digits = QString::fromLatin1(OptionsString::kDefaultDigits);
        digits[OptionsString::RememberLastFolder] = QLatin1Char(c.remember);
        store(QStringLiteral("Options"), digits + OptionsString::checkDigitsOf(digits));
        store(QStringLiteral("LastDir"), chosen);
        auto window = start();
        window->setFolderTreePath(browsed);
        // Cleaned before comparing, so that a closing slash makes no difference.
        ASSERT_EQ(QDir::cleanPath(window->folderTreePath()), browsed);
        window->close();
        EXPECT_EQ(QDir::cleanPath(stored(QStringLiteral("LastDir")).value_or(QString())), c.lastDirAfterClose);
        EXPECT_EQ(stored(QStringLiteral("Options")).value_or(QString()).mid(OptionsString::RememberLastFolder, 1),
                  QString(QLatin1Char(c.remember)));
    }
}

TEST_F(StartupTest, ResetClearsTheSettingsButKeepsThePasswordVerifier)
{
    // A reset can be asked for by either spelling of the argument or by a stored request, and the
    // three must have the same effect.
    const struct {
        const char* name;
        QStringList arguments;
        bool storedRequest;
    } cases[] = {
        {"--reset", {QStringLiteral("--reset")}, false},
        {"/reset in lower case", {QStringLiteral("/reset")}, false},
        {"DoReset", {}, true},
    };
    for (const auto& c : cases) {
        test::ScopedConfigFolder fresh;
        store(QStringLiteral("FRMLayout"), QStringLiteral("4"));
        // The password verifier is stored under this name. With "0" no password is asked for, so
        // the start is not held up while its survival can still be checked.
        store(QStringLiteral("TwainHandle"), QStringLiteral("0"));
        store(QStringLiteral("WarningRename"), QStringLiteral("False"), kKey + QStringLiteral("\\Warning"));
        if (c.storedRequest)
            store(QStringLiteral("DoReset"), QStringLiteral("true"));
        auto window = start(c.arguments);
        // The stored 4 is gone and the default 1 is back.
        EXPECT_EQ(window->settings().number(Setting::FRMLayout), 1) << c.name;
        EXPECT_TRUE(window->settings().flag(Setting::WarningRename)) << c.name;
        EXPECT_EQ(stored(QStringLiteral("TwainHandle")), QStringLiteral("0")) << c.name;
        // The request is set back, otherwise the next start would reset again.
        EXPECT_EQ(stored(QStringLiteral("DoReset")), QStringLiteral("False")) << c.name;
        // Checked before the close, which may write a value for this setting again.
        EXPECT_FALSE(stored(QStringLiteral("FRMLayout")).has_value()) << c.name;
        window->close();
        EXPECT_FALSE(stored(QStringLiteral("WarningRename"), kKey + QStringLiteral("\\Warning")).has_value())
            << c.name << ": reminders deleted since the start are not written back";
    }
}

TEST_F(StartupTest, CorruptedOptionsOfTheSameVersionAreReportedAndReset)
{
    // Without the matching version this would be a first run, which is a different case.
    store(QStringLiteral("Version"), QStringLiteral("Quiv Viewer ") + GetAppVersion());
    // The first digit was changed from 1 to 4, which makes the sum 21 while the check digits still
    // say 18.
    store(QStringLiteral("Options"), QStringLiteral("4111132101010200100011") + QStringLiteral("18"));
    auto window = start();
    EXPECT_FALSE(window->firstRunOfVersion());
    EXPECT_EQ(askedTexts(), QStringList({"Your options have been corrupted and will need to be reset."}));
    // The last digit is 1 in memory; the 0 in its place appears in the text that a close writes.
    EXPECT_EQ(window->options().digits(), QStringLiteral("1111132101010200100011"));
}

TEST_F(StartupTest, OptionsWithALetterAreReplacedAndEveryLaterValueIsStillWritten)
{
    store(QStringLiteral("Version"), QStringLiteral("Quiv Viewer ") + GetAppVersion());
    // The "x" stands where the defaults have a 3, so the text cannot be read as digits at all.
    store(QStringLiteral("Options"), QStringLiteral("11111x2101010200100011") + QStringLiteral("17"));
    auto window = start();
    window->close();
    EXPECT_EQ(stored(QStringLiteral("Options")), kPackedDefaultOptions);
    // A failure while packing the options must not end the saving early, so the values beside them
    // are checked one by one.
    for (const char* name : {"LastDir", "FRWidth", "FRHeight", "FRLeft", "FRTop", "FileGridWidth", "Mode3Height"})
        EXPECT_TRUE(stored(QLatin1String(name)).has_value()) << name;
    EXPECT_TRUE(stored(QStringLiteral("WarningRename"), kKey + QStringLiteral("\\Warning")).has_value());
}

TEST_F(StartupTest, WithoutAVerifierNoPasswordIsAskedFor)
{
    // The empty text stands for no stored value at all; see the condition below. The other two are
    // stored and still do not count as a password.
    for (const char* verifier : {"", "0", "1357"}) {
        test::ScopedConfigFolder fresh;
        ScopedScriptedInput input;
        if (*verifier)
            store(QStringLiteral("TwainHandle"), QString::fromLatin1(verifier));
        auto window = start();
        EXPECT_TRUE(window->isVisible()) << verifier;
        // The script records each request, so an empty list proves that no box was opened, not
        // just that none was answered.
        EXPECT_TRUE(input.script().asked().empty()) << verifier;
        window->close();
    }
}

TEST_F(StartupTest, ThreeWrongAnswersEndTheProgramWithNoWindow)
{
    test::writeFile(path(QStringLiteral("home/Pictures/a.jpg")), "jpeg");
    // Verifiers that can be matched, malformed ones and one with zero iterations all have to end
    // in the same refusal.
    const QString rightVerifier = makePasswordVerifier(QStringLiteral("right"), kQuickIterations);
    // Verifiers that no answer can match keep the program locked too.
    for (const QString& verifier : {rightVerifier, QStringLiteral("5123"), QStringLiteral("not a number"),
                                    QStringLiteral("PBKDF2-SHA256$0$c2FsdA==$a2V5")}) {
        test::ScopedConfigFolder fresh;
        // Hides the prompts of the fixture, so the messages are counted for one verifier at a
        // time.
        ScopedScriptedPrompts prompts;
        ScopedScriptedInput input;
        // Three ways to fail: a wrong text, an empty one and a cancelled box. Each uses up one
        // try.
        input.script().queue(QStringLiteral("wrong"));
        input.script().queue(QString());
        input.script().queue(std::nullopt);
        store(QStringLiteral("TwainHandle"), verifier);
        // A file is named so that the test can see that it is neither queued nor its folder
        // selected while the program is locked.
        auto window = create({path(QStringLiteral("home/Pictures/a.jpg"))});
        window->show();
        EXPECT_FALSE(window->isVisible()) << verifier.toStdString();
        // The start asks for the close and leaves it to the idle work, which the test runs by hand
        // below.
        EXPECT_TRUE(window->idle().closeRequested()) << verifier.toStdString();
        EXPECT_TRUE(window->idle().pendingFile().isEmpty()) << verifier.toStdString();
        EXPECT_TRUE(window->folderTreePath().isEmpty()) << verifier.toStdString();
        ASSERT_EQ(input.script().asked().size(), 3u) << verifier.toStdString();
        for (const InputRequest& request : input.script().asked()) {
            EXPECT_EQ(request.caption, QStringLiteral("Password Dialog"));
            EXPECT_EQ(request.style, InputStyle::Password);
        }
        EXPECT_EQ(test::askedTexts(prompts), QStringList({kIncorrect, kIncorrect, kLockedOut}));
        window->idle().runIdleWork();
        // The idle pass has taken up the request, so it is not carried out twice.
        EXPECT_FALSE(window->idle().closeRequested());
        EXPECT_EQ(test::askedTexts(prompts), QStringList({kIncorrect, kIncorrect, kLockedOut}))
            << "the program ends without a second box";
        EXPECT_EQ(stored(QStringLiteral("TwainHandle")), verifier) << "a failed check changes nothing";
    }
}

TEST_F(StartupTest, TheRightPasswordAtTheSecondTryOpensTheProgram)
{
    test::writeFile(path(QStringLiteral("home/Pictures/a.jpg")), "jpeg");
    store(QStringLiteral("TwainHandle"), makePasswordVerifier(QStringLiteral("right"), kQuickIterations));
    ScopedScriptedInput input;
    // Differs from the password in its capital letter alone, so the check must tell the cases
    // apart.
    input.script().queue(QStringLiteral("Right"));
    input.script().queue(QStringLiteral("right"));
    auto window = create({path(QStringLiteral("home/Pictures/a.jpg"))});
    window->show();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->idle().closeRequested());
    EXPECT_EQ(input.script().asked().size(), 2u);
    EXPECT_EQ(askedTexts(), QStringList({kIncorrect}));
    // The file from the command line is taken up once the password is accepted, and its folder is
    // selected in the tree.
    EXPECT_EQ(window->idle().pendingFile(), path(QStringLiteral("home/Pictures/a.jpg")));
    EXPECT_EQ(window->folderTreePath(), path(QStringLiteral("home/Pictures")));
}

TEST_F(StartupTest, AnAfterPasswordProgramThatCannotRunIsReported)
{
    store(QStringLiteral("TwainHandle"), makePasswordVerifier(QStringLiteral("right"), kQuickIterations));
    // Nothing exists at this path, so starting the program fails. The failure is reported, but the
    // window opens all the same.
    store(QStringLiteral("AfterPWApp"), path(QStringLiteral("moved away/tool")));
    ScopedScriptedInput input;
    input.script().queue(QStringLiteral("right"));
    auto window = start();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(askedTexts(), QStringList({"There was a problem encountered whilst trying to run your specified "
                                         "post-password application.  You may have moved or deleted it."}));
}

TEST_F(StartupTest, AWindowClosedBeforeItsSetUpWritesNothing)
{
    auto window = create();
    // Closed without being shown, so no settings were read. Saving now would replace the user's
    // values with ones that were not loaded.
    window->close();
    EXPECT_FALSE(stored(QStringLiteral("FRWidth")).has_value());
    EXPECT_FALSE(QFileInfo::exists(userDataFolder() + QStringLiteral("favdir.txt")));
}

TEST_F(StartupTest, AnUninstallStartIsNeitherSetUpNorShown)
{
    auto window = create({QStringLiteral("--uninstall")});
    EXPECT_TRUE(window->endRequested());
    // The call is made as for an ordinary start, and the window has to refuse it by itself,
    // leaving the set-up undone.
    window->show();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->setupPending());
}

TEST_F(StartupTest, ACommandThatFailsStillLeavesTheBusyState)
{
    auto window = start();
    try {
        // The guard turns KeyPreview off for its lifetime. The exception leaves the block, so its
        // destructor runs before the handler does and turns it on again.
        BusyGuard busy(*window);
        EXPECT_FALSE(window->KeyPreview());
        throw std::runtime_error("the command failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(window->KeyPreview());
}

TEST_F(StartupTest, TemporaryCopiesAreDeletedAtShutDown)
{
    auto window = start();
    const QString copy = window->makeTempFileName(path(QStringLiteral("home/Pictures/a.jpg")), true);
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_TRUE(copy.startsWith(window->findDataFolder()));
    // Shows that the copy was really there, so that its absence after the close means it was
    // deleted.
    EXPECT_TRUE(QFileInfo::exists(copy));
    window->close();
    EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST_F(StartupTest, WebSiteReminder)
{
    // Counts whole days, taken at midnight, so the time of day does not change the result.
    const qint64 today = qint64(dateTimeToDays(QDateTime(QDate::currentDate(), QTime(0, 0))));
    // A visit 10 days ago brings no question and one 91 days ago does, provided that a site is
    // stored. A first start stores today's number and asks nothing.
    const struct {
        const char* name;
        QString lastVisit;
        QString site;
        bool asked;
        QString writtenAfter;
    } cases[] = {
        {"first start", QString(), QStringLiteral("https://example.org/"), false, QString::number(today)},
        {"recent visit", QString::number(today - 10), QStringLiteral("https://example.org/"), false,
         QString::number(today - 10)},
        {"long ago", QString::number(today - 91), QStringLiteral("https://example.org/"), true, QString()},
        {"long ago without a site", QString::number(today - 91), QString(), false, QString::number(today - 91)},
        {"largest day number", QStringLiteral("9223372036854775807"), QStringLiteral("https://example.org/"), false,
         QStringLiteral("9223372036854775807")},
        {"smallest day number", QStringLiteral("-9223372036854775808"), QStringLiteral("https://example.org/"), true,
         QString()},
    };
    for (const auto& c : cases) {
        test::ScopedConfigFolder fresh;
        ScopedScriptedPrompts prompts;
        // Answers the question in the cases that ask it. In the others the answer stays unused.
        prompts.script().queue(PromptAnswer::No);
        // An empty entry in the table means that the value is not stored, as on a first start.
        if (!c.lastVisit.isEmpty())
            store(QStringLiteral("LastSiteVisit"), c.lastVisit);
        if (!c.site.isEmpty())
            store(QStringLiteral("MakerWebSite"), c.site);
        auto window = start();
        EXPECT_EQ(prompts.script().asked().size(), c.asked ? 1u : 0u) << c.name;
        window->close();
        // The placeholder tells a value that is missing from one that was stored as empty text.
        EXPECT_EQ(stored(QStringLiteral("LastSiteVisit")).value_or(QStringLiteral("<missing>")), c.writtenAfter)
            << c.name;
    }
}

TEST_F(StartupTest, ToolbarPositionsComeBackAtTheNextStart)
{
    {
        auto window = start();
        auto* zoom = window->findChild<QToolBar*>(QStringLiteral("tbrZoom"));
        ASSERT_NE(zoom, nullptr);
        // For a toolbar the window already has, this moves it to the left side.
        window->addToolBar(Qt::LeftToolBarArea, zoom);
        window->close();
    }
    auto window = start();
    auto* zoom = window->findChild<QToolBar*>(QStringLiteral("tbrZoom"));
    EXPECT_EQ(window->toolBarArea(zoom), Qt::LeftToolBarArea);
    // The saved state brings back the place, while the visibility comes from the setting, which is
    // off here.
    EXPECT_FALSE(zoom->isVisible()) << "shown only as ZoomingViz says";
}

TEST_F(StartupTest, ResetEverythingRestoresTheViewSettings)
{
    store(QStringLiteral("EditingViz"), QStringLiteral("True"));
    store(QStringLiteral("ToolbarViz"), QStringLiteral("False"));
    store(QStringLiteral("Mode3Height"), QStringLiteral("90"));
    // The 22 is the sum of the digits, so the options are accepted; the check below makes sure of
    // it before the reset is tried.
    store(QStringLiteral("Options"), QStringLiteral("1222232101010200100011") + QStringLiteral("22"));
    auto window = start();
    ASSERT_EQ(window->options().digit(2), 2);
    window->resetViewOptions();
    EXPECT_FALSE(window->settings().flag(Setting::EditingViz));
    EXPECT_TRUE(window->settings().flag(Setting::ToolbarViz));
    EXPECT_TRUE(window->settings().flag(Setting::MenuViz));
    // The stored 90 gives way to the default 220, and the tabs take the new height at once,
    // without a new start.
    EXPECT_EQ(window->settings().number(Setting::Mode3Height), 220);
    EXPECT_EQ(window->options().digits().left(5), QStringLiteral("11111"));
    EXPECT_EQ(window->modeTabs()->height(), 220);
    EXPECT_EQ(window->modeTabs()->width(), 344);
}

// The tree reads its folders in the background; the folder of the file named
// on the command line is still the one selected and in view once they are in.
TEST_F(StartupTest, AFileOnTheCommandLineHasItsFolderSelectedAndInViewInTheTree)
{
    const QString holiday = path(QStringLiteral("home/Pictures/holiday"));
    test::writeFile(holiday + QStringLiteral("/pic2.jpg"), "x");
    auto window = start({holiday + QStringLiteral("/pic2.jpg")});
    QTreeView* tree = window->DirBox();
    // The folder counts as in view when its whole row lies inside the viewport. The current index
    // is checked first, as it stays invalid until a folder is selected.
    const auto inView = [tree] {
        const QModelIndex current = tree->currentIndex();
        return current.isValid() && tree->viewport()->rect().contains(tree->visualRect(current));
    };
    // Both must hold at the same moment: the file has been taken up and its folder has been
    // scrolled into view.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->idle().pendingFile().isEmpty() && inView(); }, 5000))
        << tree->visualRect(tree->currentIndex()).y();
    // Folders still coming in must not push it away for good. Other programs
    // keep changing the folders above it (the shared temporary folder), so
    // the folder is checked to be back in view once the tree has caught up.
    QTest::qWait(100);
    EXPECT_TRUE(QTest::qWaitFor(inView, 2000));
    EXPECT_EQ(window->folderTreePath(), holiday);
    EXPECT_TRUE(tree->selectionModel()->isSelected(tree->currentIndex()));
    // The folder holds this one file, so the list shows that the right folder was read.
    EXPECT_EQ(window->fileList()->items(), QStringList({holiday + QStringLiteral("/pic2.jpg")}));
}

TEST_F(StartupTest, IdlePassesAfterSetUpRunWithoutErrors)
{
    auto window = start();
    // Several rounds, because the work of one idle pass can ask for another. In the end no request
    // may be left open.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(window->idle().folderListingRequested());
    EXPECT_FALSE(window->idle().gridReleasePending());
    EXPECT_FALSE(window->idle().reshowRequested());
}

} // namespace
} // namespace quiv
