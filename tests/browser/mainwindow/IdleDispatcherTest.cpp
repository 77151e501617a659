/*
 * Queues requests on an IdleDispatcher, runs passes of runIdleWork and compares the strings that
 * RecordingActions collected, so both the choice of actions and their order are checked. A test
 * sets the conditions as plain fields of RecordingActions before a pass and can change them
 * between passes to see what was kept. The returned bool is true when the pass did something and
 * false when nothing could run. Settled gets the start-up requests out of the way first, so that
 * the list holds just what the test asked for.
 */
#include "browser/mainwindow/IdleDispatcher.h"

#include "platform/Prompts.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// Records every call the dispatcher makes, with loading state set by the test.
class RecordingActions : public IdleActions {
public:
    // The defaults describe a window at rest, set up and with a JPEG shown, so a test changes just
    // the condition it is about.
    bool setupDone = true;
    bool loading = false;
    bool ready = true;
    bool slideshow = false;
    bool picture = true;
    QString file = QStringLiteral("/pics/a.jpg");
    QStringList calls;

    bool setupFinished() const override { return setupDone; }
    bool loadRunning() const override { return loading; }
    bool idleReady() const override { return ready; }
    bool slideshowRunning() const override { return slideshow; }
    bool pictureShown() const override { return picture; }
    QString currentFile() const override { return file; }

    void endProgram() override { calls << QStringLiteral("end"); }
    void showPendingFile(const QString& pending) override { calls << QStringLiteral("show ") + pending; }
    void postPrivateMessage(PrivateMessage message) override
    {
        // Written in base 16 without a prefix, which is why the tests expect "post 804" and "post
        // 801".
        calls << QStringLiteral("post %1").arg(int(message), 0, 16);
    }
    void listTreeFolder() override { calls << QStringLiteral("list"); }
    void releaseGrid() override { calls << QStringLiteral("release"); }
    void runDeferredDelete() override { calls << QStringLiteral("delete"); }
    void runDeferredRename() override { calls << QStringLiteral("rename"); }
    void runQuickMove(bool move, const QString& destination) override
    {
        // The flag comes out as 1 or 0, and the brackets keep an empty destination visible, as in
        // "move 1 []".
        calls << QStringLiteral("move %1 [%2]").arg(move).arg(destination);
    }
    void closeImageWindowsOnce() override { calls << QStringLiteral("closeall"); }
    void RefreshFolderTree() override { calls << QStringLiteral("refresh"); }
    void reshowCurrentItem() override { calls << QStringLiteral("reshow"); }
    void repaintImagePane() override { calls << QStringLiteral("repaint"); }
};

// A dispatcher whose start-up requests (listing, grid release) are already done.
struct Settled {
    // Must stay above idle: members are built in the order of declaration, and idle is built from
    // this one.
    RecordingActions actions;
    IdleDispatcher idle{actions};
    Settled()
    {
        idle.runIdleWork();
        actions.calls.clear();
    }
};

TEST(IdleDispatcherTest, FirstPassListsAndReleasesTheGridThenTheNextShows)
{
    RecordingActions actions;
    IdleDispatcher idle(actions);
    // Queued before the first pass, yet done in the second: the listing and the grid release come
    // first and leave the show for later.
    idle.requestReshow();
    EXPECT_TRUE(idle.runIdleWork());
    EXPECT_EQ(actions.calls, QStringList({"list", "release"}));
    actions.calls.clear();
    EXPECT_TRUE(idle.runIdleWork());
    EXPECT_EQ(actions.calls, QStringList({"reshow"}));
    actions.calls.clear();
    EXPECT_FALSE(idle.runIdleWork()) << "nothing left to do";
    EXPECT_TRUE(actions.calls.isEmpty());
}

TEST(IdleDispatcherTest, CloseRequestEndsTheProgramBeforeAnythingElse)
{
    ScopedScriptedPrompts prompts;
    RecordingActions actions;
    IdleDispatcher idle(actions);
    // The pending file and the start-up requests are all waiting, so a list of just "end" shows
    // that closing comes first and stops the pass there.
    idle.setPendingFile(QStringLiteral("/pics/b.png"));
    idle.requestClose();
    EXPECT_TRUE(idle.runIdleWork());
    EXPECT_EQ(actions.calls, QStringList({"end"}));
    EXPECT_TRUE(prompts.script().asked().empty()) << "the refusal was told before the request";
    EXPECT_FALSE(idle.closeRequested());
}

TEST(IdleDispatcherTest, PendingFileIsShownAloneAndOnce)
{
    RecordingActions actions;
    IdleDispatcher idle(actions);
    // Settled is not used here, because the start-up listing must still be queued to show that the
    // pending file goes ahead of it.
    idle.setPendingFile(QStringLiteral("/pics/b.png"));
    idle.runIdleWork();
    EXPECT_EQ(actions.calls, QStringList({"show /pics/b.png"}));
    EXPECT_TRUE(idle.pendingFile().isEmpty());
    EXPECT_TRUE(idle.folderListingRequested()) << "the listing waits for the next pass";
}

TEST(IdleDispatcherTest, FolderClickDuringALoadIsListedAtTheNextPass)
{
    Settled s;
    // A running load holds back the reshow, which stays queued, but not the listing.
    s.actions.loading = true;
    s.actions.ready = false;
    s.idle.requestFolderListing();
    s.idle.requestReshow();
    EXPECT_TRUE(s.idle.runIdleWork());
    EXPECT_EQ(s.actions.calls, QStringList({"list"})) << "no show while the load runs";
    EXPECT_TRUE(s.idle.reshowRequested());
}

TEST(IdleDispatcherTest, DeferredCommandsWaitForTheLoadToEnd)
{
    Settled s;
    // The loading flag stays false, so it is idleReady() alone that holds the three commands back.
    s.actions.ready = false;
    s.idle.requestDeferredDelete();
    s.idle.requestDeferredRename();
    s.idle.requestDeferredMove(true, QString());
    EXPECT_FALSE(s.idle.runIdleWork());
    EXPECT_TRUE(s.actions.calls.isEmpty());

    s.actions.ready = true;
    EXPECT_TRUE(s.idle.runIdleWork());
    // The three share one pass, unlike the close-all and the tree refresh, which end theirs.
    EXPECT_EQ(s.actions.calls, QStringList({"delete", "rename", "move 1 []"}));
    s.actions.calls.clear();
    EXPECT_FALSE(s.idle.runIdleWork()) << "each deferred command runs once";
}

TEST(IdleDispatcherTest, DeferredMoveKeepsItsDestination)
{
    Settled s;
    s.idle.requestDeferredMove(false, QStringLiteral("/pics/2004"));
    s.idle.runIdleWork();
    EXPECT_EQ(s.actions.calls, QStringList({"move 0 [/pics/2004]"}));
}

TEST(IdleDispatcherTest, NewWindowWaitsForIdleReady)
{
    Settled s;
    s.actions.ready = false;
    s.idle.requestNewWindow();
    s.idle.runIdleWork();
    EXPECT_TRUE(s.actions.calls.isEmpty());
    s.actions.ready = true;
    s.idle.runIdleWork();
    EXPECT_EQ(s.actions.calls, QStringList({"post 804"}));
}

TEST(IdleDispatcherTest, CameraDeviceIsPostedOnlyAfterSetUp)
{
    Settled s;
    // The idle state stays ready, so the post is held back by setupFinished() alone.
    s.actions.setupDone = false;
    s.idle.setCameraDevice(QStringLiteral("/media/card"));
    s.idle.runIdleWork();
    EXPECT_TRUE(s.actions.calls.isEmpty());
    s.actions.setupDone = true;
    s.idle.runIdleWork();
    EXPECT_EQ(s.actions.calls, QStringList({"post 801"}));
    // The posted message carries no path. Whoever handles it fetches the path with
    // takeCameraDevice(), which also empties it.
    EXPECT_EQ(s.idle.takeCameraDevice(), QStringLiteral("/media/card"));
    EXPECT_TRUE(s.idle.cameraDevice().isEmpty());
}

TEST(IdleDispatcherTest, CloseAllAndTreeRefreshEachEndTheirPass)
{
    Settled s;
    s.idle.requestCloseAll();
    s.idle.requestTreeRefresh();
    s.idle.requestReshow();
    // The list is not cleared between passes, so each one must add exactly one entry: close-all,
    // then refresh, then reshow.
    s.idle.runIdleWork();
    EXPECT_EQ(s.actions.calls, QStringList({"closeall"}));
    s.idle.runIdleWork();
    EXPECT_EQ(s.actions.calls, QStringList({"closeall", "refresh"}));
    s.idle.runIdleWork();
    EXPECT_EQ(s.actions.calls, QStringList({"closeall", "refresh", "reshow"}));
}

TEST(IdleDispatcherTest, RepaintAtIdleOnlyForJpegPictures)
{
    const struct {
        const char* file;
        bool picture;
        bool repainted;
        // Whether the request is used up. A PNG uses it up without a repaint, while with no
        // picture or no file name it stays queued for a later pass.
        bool cleared;
    } cases[] = {
        {"/pics/a.JPG", true, true, true},  {"/pics/a.jpeg", true, true, true}, {"/pics/a.jpe", true, true, true},
        {"/pics/a.png", true, false, true}, {"/pics/a.jpg", false, false, false}, {"", true, false, false},
    };
    for (const auto& c : cases) {
        Settled s;
        s.actions.file = QString::fromUtf8(c.file);
        s.actions.picture = c.picture;
        s.idle.requestRepaint();
        s.idle.runIdleWork();
        EXPECT_EQ(s.actions.calls.contains(QStringLiteral("repaint")), c.repainted) << c.file;
        EXPECT_EQ(!s.idle.repaintRequested(), c.cleared) << c.file;
    }
}

TEST(IdleDispatcherTest, NothingIsShownDuringASlideshowStep)
{
    Settled s;
    s.actions.slideshow = true;
    s.idle.requestReshow();
    // A held-back show counts as no work done, and the request is not lost.
    EXPECT_FALSE(s.idle.runIdleWork());
    EXPECT_TRUE(s.idle.reshowRequested());
}

TEST(IdleDispatcherTest, RequestsAreCarriedOutOnceTheEventQueueRunsEmpty)
{
    Settled s;
    s.idle.requestDeferredDelete();
    s.idle.requestTreeRefresh();
    EXPECT_TRUE(s.actions.calls.isEmpty()) << "nothing runs inside the handler that asks";
    // The test never calls runIdleWork after the requests: the dispatcher has to start its passes
    // from the event loop. Several rounds leave room for work spread over more than one pass.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(s.actions.calls, QStringList({"delete", "refresh"}));
}

} // namespace
} // namespace quiv
