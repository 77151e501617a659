// Pictures whose names are not UTF-8, in the main window: each name is its own
// file in the listing, its thumbnail and the picture pane, when handed over on
// the command line, and for the delete, rename and move commands.

#include "browser/support/CommandRoads.h"
#include "browser/support/ImageDisplayFixture.h"

#include "browser/display/ImagePicture.h"
#include "browser/listing/BrowseList.h"
#include "browser/thumbnails/ThumbnailProvider.h"
#include "browser/thumbnails/ThumbnailGrid.h"
#include "common/ByteNames.h"
#include "dialogs/files/MoveDialog.h"
#include "dialogs/files/RenameDialog.h"
#include "platform/SystemPath.h"
#include "platform/Trash.h"

#include <QAction>
#include <QLabel>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

#include <map>

#include <sys/stat.h>

namespace quiv {
namespace {

using test::entryNames;
using test::readAt;

// Puts three pictures with awkward names into a folder, drives the main window through clicks and
// menu commands, and then compares the disk byte for byte with what was there before. A file has
// two names here: raw bytes, used for direct disk access, and the listed text, used to ask the
// window about it. Setup fills the folder before the window opens it, and the tests start from
// that listing. Each picture's own size and colour reveal a mix-up that the names alone might
// hide.
struct Named {
    QByteArray name;
    QString text; // the listed name: each stray byte as U+DC00 + byte
    QSize size;
    Color colour;
};

// x\xe9.png (Latin-1) and x\xef\xbf\xbd.png (the valid UTF-8 "x\uFFFD.png")
// become one name when stray bytes are decoded as U+FFFD; caf\xe8.png holds
// a lone byte too. Each is a picture of its own size and colour.
const Named kLatin1{"x\xe9.png", QStringLiteral("x") + QChar(char16_t(0xDCE9)) + QStringLiteral(".png"), {48, 24},
                    makeColor(220, 30, 30)};
// U+FFFD is a genuine character here, encoded as EF BF BD, so no byte is stray and the listed text
// holds no surrogate.
const Named kReplacement{"x\xef\xbf\xbd.png", QStringLiteral("x\uFFFD.png"), {24, 48}, makeColor(30, 30, 220)};
const Named kLone{"caf\xe8.png", QStringLiteral("caf") + QChar(char16_t(0xDCE8)) + QStringLiteral(".png"), {40, 40},
                  makeColor(30, 200, 30)};
// Pointers, so that a picture can be recognised by its address in expectFolderHoldsAllBut().
const Named* const kAll[] = {&kLatin1, &kReplacement, &kLone};

class ByteNamesTest : public test::ImageDisplayFixture {
protected:
    // Filled once in SetUp() and keyed by the raw name, so the two look-alike names keep separate
    // entries.
    std::map<QByteArray, QByteArray> original; // name -> content

    void SetUp() override
    {
        ImageDisplayFixture::SetUp();
        for (const Named* named : kAll) {
            const QString made = writePicture(QStringLiteral("made.png"), named->size.width(), named->size.height(),
                                              named->colour);
            // The picture is written under a plain name and then renamed by bytes, since a QString
            // path may not carry a stray byte to the disk. The rename also frees made.png for the
            // next round.
            ASSERT_TRUE(test::renameAt(test::bytesOf(made), at(named->name)));
            original[named->name] = readAt(at(named->name)).value_or(QByteArray());
        }
        window->changeThumbnailMode(2);
        window->thumbnails().SetDiskCacheDirectory(path(QStringLiteral("cache")));
        window->setFolderTreePath(pics());
        window->SetDirectory(pics(), true, false);
        settle();
    }

    // Both trees are removed through byte paths, because names such as x\xe9.png may not survive
    // conversion to QString and back.
    void TearDown() override
    {
        ImageDisplayFixture::TearDown();
        test::removeTreeAt(test::bytesOf(root.path()));
        test::removeTreeAt(test::bytesOf(homeTrashFolder()));
    }

    QByteArray folder() const { return test::bytesOf(pics()); }
    QByteArray at(const QByteArray& name) const { return folder() + '/' + name; }
    QString listed(const Named& named) const { return pics() + u'/' + named.text; }

    ThumbnailGrid& grid() const { return *window->ThumbGrid(); }

    // A click on the thumbnail of the file, as a user chooses it.
    void clickThumbnail(const Named& named)
    {
        // A failed ASSERT leaves this helper but not the calling test. The check on the index
        // keeps -1 from reaching cellRect().
        const int index = window->fileList()->indexOf(listed(named));
        ASSERT_GE(index, 0) << named.name.toHex().constData();
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().cellRect(index).center());
        settle();
        ASSERT_EQ(window->shownPictureFile(), listed(named));
    }

    // A command of a menu, as the user picks it there.
    void trigger(const char* name)
    {
        ASSERT_TRUE(test::reach(*window, {test::RoadKind::Menu, name}));
        settle();
    }

    // Every file but those named is in the folder byte for byte, and nothing else is.
    void expectFolderHoldsAllBut(std::initializer_list<const Named*> gone, const QByteArray& extra = {})
    {
        std::set<QByteArray> expected;
        for (const Named* named : kAll) {
            if (std::find(gone.begin(), gone.end(), named) == gone.end()) {
                expected.insert(named->name);
                EXPECT_EQ(readAt(at(named->name)), original[named->name]) << named->name.toHex().constData();
            }
        }
        if (!extra.isEmpty())
            expected.insert(extra);
        EXPECT_EQ(entryNames(folder()), expected);
    }

    static bool near(Color a, Color b)
    {
        // Compares the three low bytes and ignores the top one. The casts come before the
        // subtraction so that 30 - 220 gives -190 and not a huge unsigned number; 190 is well over
        // the tolerance of 24, so the red and blue pictures never match.
        for (int shift : {0, 8, 16}) {
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 24)
                return false;
        }
        return true;
    }

    // The image must not be null; ownThumbnails tests that before calling.
    static Color centreOf(const QImage& image)
    {
        const QRgb pixel = image.pixel(image.width() / 2, image.height() / 2);
        return makeColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
    }
};

TEST_F(ByteNamesTest, EachNameIsListedShownAndThumbnailedAsItsOwnFile)
{
    QStringList expected;
    for (const Named* named : kAll)
        expected << listed(*named);
    // Both lists are sorted, so listing order does not matter, but a name listed twice still
    // fails.
    QStringList items = window->fileList()->items();
    items.sort();
    expected.sort();
    ASSERT_EQ(items, expected);

    for (const Named* named : kAll) {
        clickThumbnail(*named);
        EXPECT_EQ(window->Image()->pictureSize(), named->size) << named->name.toHex().constData();
    }
    // The status line tells the two names apart.
    const auto status = [this] { return window->fileLabel()->text().section(QStringLiteral("  ("), 0, 0); };
    clickThumbnail(kLatin1);
    // The stray byte is spelled out as the four characters \xE9, while the U+FFFD below is shown
    // as itself. The leading space belongs to the label's text.
    EXPECT_EQ(status(), QStringLiteral(" x\\xE9.png"));
    clickThumbnail(kReplacement);
    EXPECT_EQ(status(), QStringLiteral(" x\uFFFD.png"));
    ThumbnailProvider& thumbnails = window->thumbnails();
    // Polled until it holds, as thumbnails may arrive late. A thumbnail filed under the wrong name
    // fails on its colour.
    const auto ownThumbnails = [&] {
        for (const Named* named : kAll) {
            const QImage thumbnail = thumbnails.memoryCache().lookup(listed(*named));
            if (thumbnail.isNull() || !near(centreOf(thumbnail), named->colour))
                return false;
        }
        return true;
    };
    ASSERT_TRUE(waitUntil(ownThumbnails));
    // All three must be in the disk cache before the memory cache is cleared, or the second wait
    // would not exercise it. Two names sharing one entry would leave the count at 2.
    ASSERT_TRUE(waitUntil([&] { return thumbnails.diskCache().indexedFiles().size() == 3; }));

    // Made again from the disk cache, each keeps its own picture.
    thumbnails.memoryCache().clear();
    window->relistFolder(false);
    settle();
    EXPECT_TRUE(waitUntil(ownThumbnails));
}

TEST_F(ByteNamesTest, DeleteTrashesOrRemovesExactlyTheChosenFile)
{
    for (const bool toTrash : {true, false}) {
        SCOPED_TRACE(toTrash ? "to the Trash" : "for good");
        const Named& chosen = toTrash ? kLatin1 : kLone;
        window->settings().setFlag(Setting::MoveToRecycleBin, toTrash);
        clickThumbnail(chosen);
        // The answer is queued first because the question comes up while the command runs.
        prompts.script().queue(PromptAnswer::Yes);
        trigger("mkDelete");
        const QString shownName = toTrash ? QStringLiteral("x\\xE9.png") : QStringLiteral("caf\\xE8.png");
        // The two-argument arg() fills both places in one pass, so a percent sign in the folder
        // path is not taken for a placeholder.
        EXPECT_TRUE(askedTexts().contains(
            QStringLiteral("Are you sure you want to delete the file, %1/%2?").arg(pics(), shownName)))
            << askedTexts().join(u'|').toStdString();
        const std::set<QByteArray> trashed = entryNames(test::bytesOf(homeTrashFolder()) + "/files");
        // The same expectation holds in both rounds: the first puts kLatin1 in the Trash, and the
        // second must add nothing, which shows that kLone was removed outright.
        EXPECT_EQ(trashed, std::set<QByteArray>{kLatin1.name});
        EXPECT_EQ(readAt(test::bytesOf(homeTrashFolder()) + "/files/" + kLatin1.name), original[kLatin1.name]);
        EXPECT_EQ(window->fileList()->indexOf(listed(chosen)), -1);
    }
    // The look-alike of the trashed file must still be there with its content unchanged.
    expectFolderHoldsAllBut({&kLatin1, &kLone});
    EXPECT_EQ(window->fileList()->items(), QStringList{listed(kReplacement)});
}

TEST_F(ByteNamesTest, RenameGivesTheChosenFileTheTypedName)
{
    clickThumbnail(kLone);
    // Set up before the command is triggered, since the dialog opens during it. The typed name has
    // no extension, yet the file is expected as cafe.png.
    answerNextDialog<RenameDialog>([](RenameDialog& dialog) {
        dialog.newNameEdit()->setText(QStringLiteral("cafe"));
        test::click(dialog.okButton());
    });
    trigger("mkRename");
    expectFolderHoldsAllBut({&kLone}, "cafe.png");
    EXPECT_EQ(readAt(at("cafe.png")), original[kLone.name]);
    EXPECT_NE(window->fileList()->indexOf(pics() + QStringLiteral("/cafe.png")), -1);
}

TEST_F(ByteNamesTest, MoveTakesTheChosenFileUnderItsOwnName)
{
    const QString destination = path(QStringLiteral("moved"));
    clickThumbnail(kLatin1);
    answerNextDialog<MoveDialog>([destination](MoveDialog& dialog) {
        dialog.moveRadioButton()->setChecked(true);
        dialog.destinationEdit()->setText(destination);
        test::click(dialog.okButton());
    });
    prompts.script().queue(PromptAnswer::Ok); // the destination folder is made
    trigger("mkMoveFiles");
    expectFolderHoldsAllBut({&kLatin1});
    // The raw bytes must arrive unchanged; a detour through U+FFFD would leave x\xef\xbf\xbd.png
    // here instead.
    EXPECT_EQ(entryNames(test::bytesOf(destination)), std::set<QByteArray>{kLatin1.name});
    EXPECT_EQ(readAt(test::bytesOf(destination) + '/' + kLatin1.name), original[kLatin1.name]);
}

TEST_F(ByteNamesTest, ANameHandedOverOnTheCommandLineShowsThatFile)
{
    for (const Named* named : {&kLatin1, &kReplacement}) {
        QByteArray program = "quivview";
        // Named arrays back the argv pointers, which need writable storage that lasts through the
        // call. mid(1) then drops the program name.
        QByteArray file = at(named->name);
        char* argv[] = {program.data(), file.data()};
        window->openSecondStartArguments(argumentsFromSystem(2, argv).mid(1));
        settle();
        EXPECT_EQ(window->shownPictureFile(), listed(*named)) << named->name.toHex().constData();
        EXPECT_EQ(window->Image()->pictureSize(), named->size) << named->name.toHex().constData();
    }
}

TEST_F(ByteNamesTest, TheEditorCommandRefusesANameItCannotHandOnAndNamesIt)
{
    // With rm as the editor, launching it on a wrongly converted name could delete the look-alike,
    // which the folder check at the end would notice.
    window->settings().setText(Setting::ExtView, QStringLiteral("/bin/rm"));
    clickThumbnail(kLatin1);
    trigger("mkLaunch");
    const QStringList asked = askedTexts();
    // Stops the test when nothing was asked, since front() on an empty list is undefined.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.front().contains(QStringLiteral("x\\xE9.png"))) << asked.front().toStdString();
    expectFolderHoldsAllBut({});
}

TEST_F(ByteNamesTest, AFolderTheTreeCannotTellFromAnotherIsRefusedNotMixedUp)
{
    // The tree reads both d\xe9/ and d\xef\xbf\xbd/ as "d\uFFFD"; only the
    // second holds a picture.
    ASSERT_EQ(::mkdir(at("d\xe9").constData(), 0700), 0);
    ASSERT_EQ(::mkdir(at("d\xef\xbf\xbd").constData(), 0700), 0);
    const QString inside = writePicture(QStringLiteral("inside.png"), 16, 16);
    ASSERT_TRUE(test::renameAt(test::bytesOf(inside), at("d\xef\xbf\xbd/inside.png")));
    // The cast gives null for any other kind of model, such as a proxy, whose indexes could not be
    // looked up by path like this.
    auto* model = qobject_cast<QFileSystemModel*>(window->DirBox()->model());
    ASSERT_NE(model, nullptr);
    const QModelIndex both = model->index(pics() + QStringLiteral("/d\uFFFD"));
    ASSERT_TRUE(both.isValid());

    QTreeView& tree = *window->DirBox();
    // visualRect() is empty for a row outside the viewport, so the row is scrolled into view
    // before its centre is clicked.
    tree.scrollTo(both);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(both).center());
    ASSERT_EQ(window->folderTreePath(), pics() + QStringLiteral("/d\uFFFD"));
    // The list held the three pictures until now. It must become empty even though one of the two
    // folders has inside.png, as showing that would mean guessing which folder was meant.
    ASSERT_TRUE(waitUntil([this] { return window->fileList()->items().isEmpty(); }));
    settle();
    // Comparing the whole list also proves that the message came up exactly once.
    EXPECT_EQ(askedTexts(), QStringList{QStringLiteral("The folder tree cannot tell the folder, %1, from another whose "
                                                       "name is not valid UTF-8.")
                                            .arg(pics() + QStringLiteral("/d\uFFFD"))});
}

} // namespace
} // namespace quiv
