// Shell integration of the main window in a temporary XDG tree: first-run and uninstall tasks, a second start's hand-over, the description command and the small shared routines.

#include "browser/mainwindow/MainWindow.h"

#include "browser/listing/BrowseList.h"
#include "browser/windows/AutoPlay.h"
#include "common/AskedTexts.h"
#include "common/DesktopFileValidate.h"
#include "common/ScopedXdgTree.h"
#include "common/TestSupport.h"
#include "dialogs/widgets/InputDialog.h"
#include "platform/FileAssociations.h"
#include "platform/Prompts.h"
#include "platform/RegistryStore.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <utility>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// Gives each test a private tree of folders with the program's supposed place in bin/ and scripted
// prompts, so that a message box is recorded instead of waiting for a user. The program file
// itself is not made there; the tests that need the real one start it from the build folder.
class ShellIntegrationTest : public testing::Test {
protected:
    ShellIntegrationTest() { userFolders_.set("HOME", tree_.path(QStringLiteral("home"))); }

    QString program() const { return tree_.path(QStringLiteral("bin/quivview")); }
    // Outside the folder the window opens with, so nothing shows them by itself.
    QString picture(const QString& name) const { return tree_.path(QStringLiteral("photos/")) + name; }

    void SetUp() override
    {
        QDir().mkpath(tree_.path(QStringLiteral("bin")));
        QDir().mkpath(tree_.path(QStringLiteral("home/Pictures")));
        QDir().mkpath(tree_.path(QStringLiteral("photos")));
    }

    // A failed ASSERT here leaves this helper but not the test that called it.
    void makePicture(const QString& path) const
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(path, "PNG"));
    }

    // Builds the window without showing it. The set-up runs when the window is shown, so most
    // tests go through start() instead.
    std::unique_ptr<MainWindow> create(QStringList arguments = {})
    {
        MainWindow::StartOptions options;
        options.programFile = program();
        options.arguments = std::move(arguments);
        options.screen = QSize(1024, 768);
        return std::make_unique<MainWindow>(std::move(options));
    }

    std::unique_ptr<MainWindow> start(QStringList arguments = {})
    {
        auto window = create(std::move(arguments));
        window->show();
        return window;
    }

    // Processes events until no file waits to be opened and no load is running, for at most ten
    // seconds. Both are checked because a file can be pending before its load has begun.
    static bool settle(MainWindow& window)
    {
        return QTest::qWaitFor([&] { return window.idle().pendingFile().isEmpty() && !window.loading(); }, 10000);
    }

    // Members are destroyed from the last to the first, so the tree outlives the environment and
    // the prompts that are used with it.
    test::ScopedXdgTree tree_;
    test::ScopedEnvironment userFolders_;
    ScopedScriptedPrompts prompts_;
};

TEST_F(ShellIntegrationTest, TheFirstRunRegistersAutoPlayAndTheFavouritesType)
{
    auto window = start();
    ASSERT_TRUE(window->firstRunOfVersion());
    const QString autoPlay = tree_.data("applications/quivview-autoplay.desktop");
    const QByteArray entry = test::readFile(autoPlay);
    // The line breaks in the pattern make it match a whole line, so extra arguments or another
    // program path would fail.
    EXPECT_TRUE(entry.contains("\nExec=" + program().toUtf8() + " --cam=%f\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("\nIcon=quivview\n"));
    EXPECT_TRUE(entry.contains("\nMimeType=x-content/image-dcf;\n"));
    test::expectValidDesktopEntry(autoPlay);
    EXPECT_TRUE(QFileInfo::exists(tree_.data("mime/packages/quivview-favorites.xml")));
    test::expectValidDesktopEntry(tree_.data("applications/quivview.desktop"));
    EXPECT_TRUE(QFileInfo::exists(tree_.data("applications/quivview-sendto.desktop")));
    EXPECT_FALSE(QFileInfo::exists(tree_.config("mimeapps.list"))) << "no type is taken without the user's choice";
    EXPECT_TRUE(test::askedTexts(prompts_).isEmpty()) << test::askedTexts(prompts_).join(u'|').toStdString();
}

TEST_F(ShellIntegrationTest, ALaterRunOfTheSameVersionLeavesTheDesktopAlone)
{
    // The temporary window is destroyed at the end of this statement. Its close saves the version
    // that the second start compares.
    start()->close();
    // With the entry deleted by hand, its absence after the second start proves that it was not
    // registered again.
    ASSERT_TRUE(removeAutoPlayEntry());
    auto window = start();
    EXPECT_FALSE(window->firstRunOfVersion());
    EXPECT_FALSE(QFileInfo::exists(tree_.data("applications/quivview-autoplay.desktop")));
}

TEST_F(ShellIntegrationTest, TheFirstRunCanOpenTheAssociationsWindow)
{
    // Built by hand because create() does not set the request for the associations window.
    MainWindow::StartOptions options;
    options.programFile = program();
    options.screen = QSize(1024, 768);
    options.askAssociationsOnFirstRun = true;
    QString caption;
    // The dialog blocks inside show(), so its answer has to be queued before. The timer fires in
    // an event loop and then waits for the modal window to appear.
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000))
            return;
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            caption = dialog->windowTitle();
            dialog->reject();
        }
    });
    MainWindow window(std::move(options));
    window.show();
    EXPECT_EQ(caption, QStringLiteral("Quiv Viewer Image Associations"));
    EXPECT_FALSE(QFileInfo::exists(tree_.config("mimeapps.list"))) << "Cancel writes nothing";
}

// Run as a package removal script runs it: the program itself, with no display.
TEST_F(ShellIntegrationTest, AnUninstallStartWithoutADisplayGivesEveryTypeBackAndLeavesNothingBehind)
{
    // The last line has no line break on purpose: the file must come back byte for byte, and a
    // tidy rewrite would show up.
    const QByteArray original = "[Default Applications]\nimage/jpeg=org.gnome.eog.desktop;\n\n[Added Associations]\n"
                                "image/png=gimp.desktop;";
    test::writeFile(tree_.config("mimeapps.list"), original);
    // A first run puts the desktop entries in place, so that the uninstall has something to
    // remove.
    start()->close();
    FileAssociations associations(program());
    associations.RegisterFileClass();
    for (const QString& type : FileAssociations::associatedTypes())
        associations.WriteAssociation(type, true);
    // Guards the final comparison: had the associations changed nothing, an uninstall that does
    // nothing would pass too.
    ASSERT_NE(test::readFile(tree_.config("mimeapps.list")), original);
    ASSERT_TRUE(QFileInfo::exists(tree_.data("icons/hicolor/48x48/apps/quivview.png")));

    QProcess uninstall;
    // Taken from the current process, so the child inherits the HOME set by the fixture and works
    // on the same folders.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes as well, because a test run set to the offscreen platform would hide
    // that the uninstall needs no display.
    for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(display));
    uninstall.setProcessEnvironment(environment);
    uninstall.start(QStringLiteral(QUIV_BIN_DIR "/quivview"), {QStringLiteral("--uninstall")});
    ASSERT_TRUE(uninstall.waitForFinished(60000));
    EXPECT_EQ(uninstall.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(uninstall.exitCode(), 0) << uninstall.readAllStandardError().toStdString();

    EXPECT_EQ(test::readFile(tree_.config("mimeapps.list")), original);
    // For the last two names the whole folder has to be gone, not just the files in it.
    for (const char* gone : {"applications/quivview-autoplay.desktop", "applications/quivview.desktop",
                             "applications/quivview-sendto.desktop", "mime", "icons"})
        EXPECT_FALSE(QFileInfo::exists(tree_.data(gone))) << gone;
    EXPECT_EQ(RegistryStore::subKeyNames(HKEY_CLASSES_ROOT, QString()), QStringList());
}

TEST_F(ShellIntegrationTest, TheWindowsCarryTheProgramsIcon)
{
    auto window = start();
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    for (const int size : {16, 32, 48, 256})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    // Equal cache keys mean that the window uses the very same icon, not another one that looks
    // like it.
    EXPECT_EQ(window->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
}

TEST_F(ShellIntegrationTest, ASecondStartShowsAnExistingFile)
{
    makePicture(picture("sea.png"));
    auto window = start();
    ASSERT_TRUE(settle(*window));
    // Calls the window directly with the arguments a second start would hand over; the path
    // between two processes has its own test further down.
    window->openSecondStartArguments({picture("sea.png")});
    ASSERT_TRUE(settle(*window));
    EXPECT_EQ(window->lastShownFile(), picture("sea.png"));
}

TEST_F(ShellIntegrationTest, ASecondStartWithAMissingFileOrWhileAModalWindowIsOpenShowsNothing)
{
    makePicture(picture("sea.png"));
    auto window = start();
    ASSERT_TRUE(settle(*window));
    window->openSecondStartArguments({picture("gone.png")});
    EXPECT_TRUE(window->lastShownFile().isEmpty());

    QDialog tool(window.get());
    // The timer fires inside the event loop of tool.exec(), so the second start arrives while the
    // modal window is open. The reject() after it lets exec() return.
    QTimer::singleShot(0, [&] {
        window->openSecondStartArguments({picture("sea.png")});
        tool.reject();
    });
    window->runToolDialog(QString(), PromptIcon::Warning, [&] { tool.exec(); });
    // Gives a file that was queued by mistake the time to be shown before the check that nothing
    // was.
    ASSERT_TRUE(settle(*window));
    EXPECT_TRUE(window->lastShownFile().isEmpty());
    EXPECT_TRUE(window->KeyPreview()) << "the busy state ended with the tool";
    EXPECT_TRUE(test::askedTexts(prompts_).isEmpty()) << test::askedTexts(prompts_).join(u'|').toStdString();
}

TEST_F(ShellIntegrationTest, ASecondStartWithACameraArgumentRequestsTheAcquisition)
{
    auto window = start();
    window->openSecondStartArguments({QStringLiteral("/cam:E:")});
    EXPECT_EQ(window->idle().cameraDevice(), QStringLiteral("E:"));
    // The second request replaces the first, and both spellings of the argument are understood.
    window->openSecondStartArguments({QStringLiteral("--cam=/media/me/CARD")});
    EXPECT_EQ(window->idle().cameraDevice(), QStringLiteral("/media/me/CARD"));
    // Taken here, so that no later idle pass opens the acquisition wizard.
    EXPECT_EQ(window->idle().takeCameraDevice(), QStringLiteral("/media/me/CARD"));
}

TEST_F(ShellIntegrationTest, AToolThatFailsShowsItsMessageAndLeavesTheBusyState)
{
    auto window = start();
    window->runToolDialog(QStringLiteral("The folder monitoring tool cannot be launched."), PromptIcon::Warning,
                          [] { throw std::runtime_error("broken"); });
    EXPECT_EQ(test::askedTexts(prompts_), QStringList{QStringLiteral("The folder monitoring tool cannot be launched.")});
    EXPECT_TRUE(window->KeyPreview());
}

TEST_F(ShellIntegrationTest, AddquotesDropsTheDescriptionMarkers)
{
    // At most one ">" is dropped at the front and one "<" at the end, so ">>sea<<" becomes
    // ">sea<". Marks inside the text or the wrong way round, as in "<sea>", stay.
    const struct {
        const char* text;
        const char* unquoted;
    } cases[] = {
        {"", ""}, {">", ""}, {"<", ""}, {"><", ""}, {">sea<", "sea"}, {">sea", "sea"}, {"sea<", "sea"},
        {">>sea<<", ">sea<"}, {"a>b<c", "a>b<c"}, {"<sea>", "<sea>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainWindow::stripDescriptionMarkers(QString::fromUtf8(c.text)), QString::fromUtf8(c.unquoted)) << c.text;
}

TEST_F(ShellIntegrationTest, DescribingSeveralFilesWithAnEmptyTextAsksBeforeRemovingThem)
{
    makePicture(picture("a.png"));
    makePicture(picture("b.png"));
    auto window = start();
    ASSERT_TRUE(settle(*window));
    window->setFolderTreePath(tree_.path(QStringLiteral("photos")));
    window->SetDirectory(tree_.path(QStringLiteral("photos")), true, false);
    ASSERT_EQ(window->fileList()->count(), 2);
    const QString store = window->descriptionStorePath();
    // A stored line is the path, an equals sign and the text between the markers ">" and "<", so
    // "=>sea<" stands for the text "sea".
    test::writeFile(store, ("[Descriptions]\r\n" + picture("a.png") + "=>sea<\r\n" + picture("b.png") + "=>sky<\r\n").toUtf8());
    // Selects both rows. The question about removing descriptions is expected for a selection of
    // several files.
    window->fileList()->setRangeSelected(0, 1, true);

    ScopedScriptedInput input;
    // Stands for an input box confirmed with no text, which asks for removal. That differs from a
    // cancelled box, the last case of this test.
    input.script().queue(QString());
    prompts_.script().queue(PromptAnswer::Cancel);
    window->editFileDescription();
    ASSERT_EQ(input.script().asked().size(), 1u);
    EXPECT_EQ(input.script().asked()[0].caption, QStringLiteral("Image Description"));
    EXPECT_EQ(input.script().asked()[0].maxLength, -1);
    EXPECT_TRUE(input.script().asked()[0].prompt.contains(QStringLiteral("the 2 selected files?")));
    EXPECT_EQ(test::askedTexts(prompts_),
              QStringList{QStringLiteral("Are you sure you want to remove the Image Description from all selected files?")});
    // Cancel at the question keeps the descriptions although the empty text was confirmed.
    EXPECT_TRUE(window->descriptions().commaText(picture("a.png")) == QStringLiteral("sea"));

    input.script().queue(QString());
    prompts_.script().queue(PromptAnswer::Ok);
    window->editFileDescription();
    EXPECT_TRUE(window->descriptions().commaText(picture("a.png")).isEmpty());
    EXPECT_TRUE(window->descriptions().commaText(picture("b.png")).isEmpty());
    EXPECT_TRUE(window->sharedResult().isEmpty());

    // Cancelling the input box changes nothing and asks nothing more.
    window->editFileDescription();
    // Two questions came from the first two calls, and the third call added none.
    EXPECT_EQ(test::askedTexts(prompts_).size(), 2);
}

TEST_F(ShellIntegrationTest, ScrollImageByMovesBothScrollBars)
{
    auto window = start();
    window->resize(400, 300);
    // Without a picture the bars have no range of their own. A scroll bar clamps its value to its
    // range, so the moves would otherwise have no effect.
    window->ImageScrollBox()->horizontalScrollBar()->setRange(0, 500);
    window->ImageScrollBox()->verticalScrollBar()->setRange(0, 500);
    window->ScrollImageBy(30, 70);
    EXPECT_EQ(window->ImageScrollBox()->horizontalScrollBar()->value(), 30);
    EXPECT_EQ(window->ImageScrollBox()->verticalScrollBar()->value(), 70);
}

TEST_F(ShellIntegrationTest, CtrlStopDuringALoadEndsTheLoadAndResetsTheView)
{
    // Large and varied, so that decoding takes a while and the load is still running when it is
    // stopped.
    QImage large(2600, 2000, QImage::Format_RGB32);
    for (int y = 0; y < large.height(); ++y) {
        for (int x = 0; x < large.width(); ++x)
            large.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
    }
    ASSERT_TRUE(large.save(picture("large.png"), "PNG"));
    auto window = start();
    ASSERT_TRUE(settle(*window));
    // Changed from its default so that the reset has something visible to undo.
    window->settings().setFlag(Setting::ToolbarViz, false);
    window->openSecondStartArguments({picture("large.png")});
    // Checked before any further events are processed, so the end of the load cannot have been
    // handled yet.
    ASSERT_TRUE(window->loading()) << "the picture is decoded on the worker";
    window->stopLoadOrReset(Qt::ControlModifier);
    EXPECT_FALSE(window->loading());
    ASSERT_TRUE(settle(*window));
    EXPECT_TRUE(window->settings().flag(Setting::ToolbarViz)) << "every view setting is reset";
}

// A second program started from another folder hands its relative file name
// or camera folder over as an absolute path and ends without opening a window.
TEST_F(ShellIntegrationTest, ASecondProcessHandsOverARelativePathAndEnds)
{
    const QString viewer = QStringLiteral(QUIV_BIN_DIR "/quivview");
    if (!QFileInfo(viewer).isExecutable())
        GTEST_SKIP() << "the program is not built";
    // The test itself plays the first program and listens on the socket that the real second one
    // will find.
    SingleInstance running;
    ASSERT_TRUE(running.listen());
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(SingleInstance::socketPath()).constData(), &info), 0);
    // The mask keeps the permissions of the group and of others; all six bits must be clear.
    EXPECT_EQ(info.st_mode & (S_IRWXG | S_IRWXO), 0u) << "only the user reaches the socket";
    QSignalSpy handedOver(&running, &SingleInstance::instanceStarted);

    makePicture(picture("sea.png"));
    const QString photos = QFileInfo(picture("sea.png")).path();
    // From the working folder home, "../photos/sea.png" leads to photos/sea.png in the same tree.
    // The camera argument keeps its prefix and has just its path made absolute.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("../photos/sea.png"), picture("sea.png")},
        {QStringLiteral("--cam=../photos"), QStringLiteral("--cam=") + photos},
    };
    for (const auto& [argument, expected] : cases) {
        // Without this, first() would return the arguments of the case before.
        handedOver.clear();
        QProcess second;
        second.setWorkingDirectory(tree_.path(QStringLiteral("home")));
        second.start(viewer, {argument});
        ASSERT_TRUE(second.waitForStarted(30000));
        // The connection is handled while events are processed, which is what this wait does.
        ASSERT_TRUE(handedOver.wait(60000));
        EXPECT_EQ(handedOver.first().first().toStringList(), QStringList{expected});
        ASSERT_TRUE(second.waitForFinished(60000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
    }
}

} // namespace
} // namespace quiv
