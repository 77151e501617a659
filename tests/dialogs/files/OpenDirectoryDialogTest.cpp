// The folder chooser and the input box: prompt in and folder out, height, OK rules, favourite folders; typed text.
#include "dialogs/files/OpenDirectoryDialog.h"

#include "browser/support/MainWindowFixture.h"
#include "dialogs/files/FolderTreeBox.h"
#include "dialogs/widgets/InputDialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

namespace quiv {
namespace {

// Runs the real folder chooser of the fixture's main window, then the input box, and checks what
// each hands back. The chooser takes its prompt from the window's shared result text and leaves
// the chosen folder in that same text, so the helper sets the text just before showing. One
// chooser object serves repeated shows, which is why loops hide it after each case. The input box
// blocks its caller, so its answer has to be scheduled before the question is asked.
class FolderChooserTest : public test::MainWindowFixture {
protected:
    OpenDirectoryDialog& shownChooser(const QString& prompt)
    {
        window->sharedResult() = prompt;
        OpenDirectoryDialog& chooser = window->folderChooser();
        chooser.show();
        return chooser;
    }

    void TearDown() override
    {
        // Some tests end with the chooser still open, so it is hidden while the window that owns
        // it still exists.
        window->folderChooser().hide();
        MainWindowFixture::TearDown();
    }
};

TEST_F(FolderChooserTest, ThePromptComesInThroughTheSharedTextUnlessItIsAPath)
{
    // The first prompt ends in a path but starts with words, so it is shown; the third is a path
    // from its first character and gives way to the default text, as does an empty one.
    const struct {
        QString prompt;
        QString shown;
    } cases[] = {
        {QStringLiteral("Where would you like to copy the folder, /a"),
         QStringLiteral("Where would you like to copy the folder, /a")},
        {QString(), QStringLiteral("Please select a folder")},
        {QStringLiteral("/home/ann/Pictures"), QStringLiteral("Please select a folder")},
    };
    for (const auto& c : cases) {
        OpenDirectoryDialog& chooser = shownChooser(c.prompt);
        EXPECT_EQ(chooser.promptLabel()->text(), c.shown) << c.prompt.toStdString();
        // Showing uses the text up, so an old prompt cannot be read back later as a chosen folder.
        EXPECT_TRUE(window->sharedResult().isEmpty());
        chooser.hide();
    }
}

TEST_F(FolderChooserTest, ARememberedHeightOutsideTheScreenOrTooSmallGivesTheDefault)
{
    // Measured at run time, so that the oversized case is one pixel too tall on whatever screen
    // runs the test.
    const int screenHeight = window->folderChooser().screen()->availableGeometry().height();
    const struct {
        int remembered;
        // 275 still falls back to 400 while 300 is kept, so the lower limit lies above 275 and no
        // higher than 300.
        int shown;
    } cases[] = {{100, 400}, {275, 400}, {screenHeight + 1, 400}, {300, 300}};
    for (const auto& c : cases) {
        window->settings().setNumber(Setting::OpenDlgHeight, c.remembered);
        OpenDirectoryDialog& chooser = shownChooser(QString());
        EXPECT_EQ(chooser.height(), c.shown) << c.remembered;
        EXPECT_EQ(chooser.width(), OpenDirectoryDialog::kWidth);
        chooser.hide();
    }
}

TEST_F(FolderChooserTest, OkNeedsAFolderAndCreatesAMissingOneWhenAllowed)
{
    OpenDirectoryDialog& chooser = shownChooser(QString());
    chooser.folderEdit()->clear();
    chooser.chooseTypedFolder();
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_EQ(askedTexts(), QStringList{QStringLiteral("Please select a folder.")});

    const QString missing = pic(QStringLiteral("new/deeper"));
    chooser.folderEdit()->setText(missing);
    // Answers are queued before the call because the question is asked and answered inside it.
    // Cancel must leave the chooser open and the disk untouched.
    prompts.script().queue(PromptAnswer::Cancel);
    chooser.chooseTypedFolder();
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_FALSE(QFileInfo::exists(missing));

    prompts.script().queue(PromptAnswer::Ok);
    // Outer spaces and the final slash are dropped: " .../new/deeper/ " comes back as
    // ".../new/deeper", with both levels created.
    chooser.folderEdit()->setText(QStringLiteral(" ") + missing + QStringLiteral("/ "));
    chooser.chooseTypedFolder();
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_TRUE(QFileInfo(missing).isDir());
    EXPECT_EQ(window->sharedResult(), missing);
}

TEST_F(FolderChooserTest, TheGoToMenuListsFavouriteAndRecentFoldersAndGoesToThem)
{
    QDir().mkpath(pic(QStringLiteral("fav")));
    // Only "fav" exists on disk; "gone" must still be listed, since a missing folder is noticed
    // when the user goes there.
    window->folderLists().setFavourites({pic(QStringLiteral("fav")), pic(QStringLiteral("gone"))});
    window->folderLists().setRecent({pics() + u'/'});
    OpenDirectoryDialog& chooser = shownChooser(QString());
    chooser.showFavouriteFolders();
    QStringList tips;
    // A submenu is noted as "menu:" plus the tip of its first entry, so the expected list also
    // proves that recent folders sit in a submenu after the favourites.
    for (QAction* item : chooser.favouritesMenu()->actions())
        if (!item->isSeparator())
            tips << (item->menu() ? QStringLiteral("menu:") + item->menu()->actions().value(0)->toolTip() : item->toolTip());
    EXPECT_EQ(tips, (QStringList{pic(QStringLiteral("fav")), pic(QStringLiteral("gone")),
                                 QStringLiteral("menu:") + pics() + u'/'}));

    chooser.goToFavouriteFolder(pic(QStringLiteral("fav")));
    EXPECT_EQ(chooser.folderTree()->path(), pic(QStringLiteral("fav")));
    EXPECT_EQ(chooser.folderEdit()->text(), pic(QStringLiteral("fav")));
    EXPECT_TRUE(prompts.script().asked().empty());

    // A failed change leaves the tree on the previous folder and gives one message; the check
    // above showed that none had been asked before.
    chooser.goToFavouriteFolder(pic(QStringLiteral("gone")));
    EXPECT_EQ(chooser.folderTree()->path(), pic(QStringLiteral("fav")));
    EXPECT_EQ(askedTexts(), QStringList{QStringLiteral(
                                "Error encountered changing to the selected folder, it may be on a drive which is "
                                "unavailable!")});
}

// Answers the input box once it is shown: the text typed (nothing means Cancel).
void answerInputBox(const std::optional<QString>& typed, int* maxLength = nullptr)
{
    // The zero timer fires once the box runs its own event loop, so this must be called before
    // askForText, which does not return until the box closes.
    QTimer::singleShot(0, [typed, maxLength] {
        auto* form = qobject_cast<InputDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(form);
        // Read before the box closes; -1 records that the single-line field was hidden and the
        // multi-line one was in use.
        if (maxLength)
            *maxLength = form->valueEdit()->isVisible() ? form->valueEdit()->maxLength() : -1;
        if (!typed) {
            form->reject();
            return;
        }
        if (form->txtDescription()->isVisible())
            form->txtDescription()->setPlainText(*typed);
        else
            form->valueEdit()->setText(*typed);
        form->accept();
    });
}

TEST(InputBoxTest, GivesTheTypedTextOrTheCancelText)
{
    installInputAnswers(std::make_unique<InputDialogAnswers>());
    int maxLength = 0;
    answerInputBox(QStringLiteral("Summer"), &maxLength);
    EXPECT_EQ(askForText(QStringLiteral("Create Sub-Folder"), QStringLiteral("Name?"), QString(), QString(), 100),
              QStringLiteral("Summer"));
    EXPECT_EQ(maxLength, 100);

    answerInputBox(std::nullopt);
    EXPECT_EQ(askForText(QStringLiteral("Rename Folder"), QStringLiteral("Name?"), QStringLiteral("old"),
                             QStringLiteral("cancelled"), 100),
              QStringLiteral("cancelled"));

    // A length limit of -1 selects the multi-line field. Its lines come back joined by a comma,
    // with the line that holds a space in quotes.
    answerInputBox(QStringLiteral("first line\nsecond"), &maxLength);
    EXPECT_EQ(askForText(QStringLiteral("Description"), QStringLiteral("Text?"), QString(), QString(), -1),
              QStringLiteral("\"first line\",second"));
    EXPECT_EQ(maxLength, -1);
    // With no answerer installed, askForText returns the cancel text at once, as the last check
    // shows.
    installInputAnswers(nullptr);

    EXPECT_EQ(askForText(QStringLiteral("Rename Folder"), QStringLiteral("Name?"), QString(),
                             QStringLiteral("nobody asked"), 100),
              QStringLiteral("nobody asked"));
}

} // namespace
} // namespace quiv
