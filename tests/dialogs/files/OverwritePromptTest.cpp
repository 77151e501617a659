// The overwrite prompt: facts of both files, the suggested new name, previews and the five answers.
#include "dialogs/files/OverwriteDialog.h"

#include "browser/mainwindow/Settings.h"
#include "common/AskedTexts.h"
#include "common/TestSupport.h"
#include "imaging/ImageLibrary.h"
#include "imaging/PixelGraphic.h"
#include "imaging/view/ImageView.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// Opens the overwrite form on real files in a temporary folder and checks what it shows and what
// it decides. Settings go in before the form is built, since they supply the rename affix and the
// preview choice, and the form writes the preview choice back to them. The decision is read from
// the form after a button or confirmAnswer has closed it. Messages raised by the form go to a
// scripted prompt. The last test leaves the form out and checks who answers promptOverwrite.
class OverwritePromptTest : public ::testing::Test {
protected:
    // Runs once before the first test, since the preview test needs the library to decode
    // pictures.
    static void SetUpTestSuite() { InitializeImageLibrary(); }

    QString path(const QString& name) const { return folder_.filePath(name); }

    QString putFile(const QString& name, const QByteArray& bytes)
    {
        test::writeFile(path(name), bytes);
        return path(name);
    }

    QString putPicture(const QString& name, QSize size)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(200, 40, 40));
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(picture.save(path(name), "PNG"));
        return path(name);
    }

    // A shown form for replacing `target` with `source`.
    std::unique_ptr<OverwriteDialog> shownForm(const QString& target, const QString& source)
    {
        // The form works on the fixture's settings and not on a copy, so a later form sees what an
        // earlier one changed.
        auto form = std::make_unique<OverwriteDialog>(target, source, settings_);
        form->show();
        return form;
    }

    QTemporaryDir folder_;
    Settings settings_;
    ScopedScriptedPrompts prompts_;
};

TEST_F(OverwritePromptTest, ShowsSizeAndDateOfBothFilesButOnlyTheNameOfAnIncomingSaveFromMemory)
{
    const QString target = putFile(QStringLiteral("photo.jpg"), QByteArray(1234, 'x'));
    const QString source = putFile(QStringLiteral("other.jpg"), QByteArray(12, 'y'));
    // The files hold filler bytes and not pictures, so previews are turned off for this test.
    settings_.setFlag(Setting::ShowPreview, false);

    auto form = shownForm(target, source);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Overwrite Confirmation"));
    // The size is grouped in thousands: 1234 bytes read as "1,234".
    EXPECT_EQ(form->targetDetailsLabel()->text(), QStringLiteral("Size: 1,234 bytes"));
    // Only the start is compared, because the date is that of the moment the test wrote the file.
    EXPECT_TRUE(form->targetDateLabel()->text().startsWith(QStringLiteral("Date: ")));
    EXPECT_EQ(form->sourceDetailsLabel()->text(), QStringLiteral("Size: 12 bytes"));
    EXPECT_TRUE(form->sourceNameLabel()->text().endsWith(QStringLiteral("other.jpg")));

    // A source without a folder stands for a picture that is not on disk yet, so there is a name
    // to show but no size or date.
    auto fromMemory = shownForm(target, QStringLiteral("photo.jpg"));
    EXPECT_EQ(fromMemory->sourceNameLabel()->text(), QStringLiteral("photo.jpg"));
    EXPECT_TRUE(fromMemory->sourceDetailsLabel()->text().isEmpty());
    EXPECT_TRUE(fromMemory->sourceDateLabel()->text().isEmpty());
}

TEST_F(OverwritePromptTest, SuggestsANameFromTheRenameAffix)
{
    // An empty affix gives "Copy of " in front. Other text is added behind, so "_old" gives
    // "photo_old", unless it starts with "^", which puts the rest in front: "^Old " gives "Old
    // photo", with its space kept.
    const struct {
        const char* affix;
        const char* suggested;
    } cases[] = {
        {"", "Copy of photo"},
        {"_old", "photo_old"},
        {"^Old ", "Old photo"},
    };
    const QString target = putFile(QStringLiteral("photo.jpg"), "x");
    for (const auto& c : cases) {
        settings_.setText(Setting::RenameSuffix, QLatin1String(c.affix));
        auto form = shownForm(target, QStringLiteral("photo.jpg"));
        EXPECT_EQ(form->newNameEdit()->text(), QLatin1String(c.suggested)) << c.affix;
        EXPECT_EQ(form->newExtensionEdit()->text(), QStringLiteral("jpg"));
        // The name is only suggested; renaming stays off until the user picks it.
        EXPECT_FALSE(form->renameCheckBox()->isChecked());
    }
}

TEST_F(OverwritePromptTest, RenamingDisablesAllAndEnteringTheNameBoxChoosesRenaming)
{
    const QString target = putFile(QStringLiteral("photo.jpg"), "x");
    auto form = shownForm(target, QStringLiteral("photo.jpg"));
    EXPECT_TRUE(form->overwriteAllButton()->isEnabled());
    form->chooseRename();
    EXPECT_TRUE(form->renameCheckBox()->isChecked());
    // A new name can serve one file only, so it cannot be combined with overwriting all; clearing
    // the box makes the button available again.
    EXPECT_FALSE(form->overwriteAllButton()->isEnabled());
    form->renameCheckBox()->setChecked(false);
    EXPECT_TRUE(form->overwriteAllButton()->isEnabled());
}

TEST_F(OverwritePromptTest, EachButtonGivesItsAnswer)
{
    const QString target = putFile(QStringLiteral("photo.jpg"), "x");
    // The table holds pointers to the form's accessors, so each case can fetch its button from a
    // form that does not exist yet.
    const struct {
        const char* name;
        QPushButton* (OverwriteDialog::*button)() const;
        OverwriteAnswer answer;
    } cases[] = {
        {"OK", &OverwriteDialog::okButton, OverwriteAnswer::Overwrite},
        {"All", &OverwriteDialog::overwriteAllButton, OverwriteAnswer::OverwriteAll},
        {"Skip", &OverwriteDialog::skipButton, OverwriteAnswer::Skip},
        {"Cancel", &OverwriteDialog::cancelButton, OverwriteAnswer::Cancel},
    };
    for (const auto& c : cases) {
        auto form = shownForm(target, QStringLiteral("photo.jpg"));
        QTest::mouseClick((form.get()->*c.button)(), Qt::LeftButton);
        EXPECT_FALSE(form->isVisible()) << c.name;
        EXPECT_EQ(form->decision().answer, c.answer) << c.name;
        // None of these four answers changes the path, not even Skip or Cancel; only renaming
        // gives a different one.
        EXPECT_EQ(form->decision().target, target) << c.name;
    }
    EXPECT_TRUE(prompts_.script().asked().empty());
}

TEST_F(OverwritePromptTest, RenameGivesAFreePathInTheTargetFolder)
{
    const QString target = putFile(QStringLiteral("photo.jpg"), "x");
    auto form = shownForm(target, QStringLiteral("photo.jpg"));
    form->renameCheckBox()->setChecked(true);
    form->confirmAnswer();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->decision().answer, OverwriteAnswer::Renamed);
    // The suggested name and extension are joined with a dot in the folder of the target. The
    // extension is unchanged, so nothing is asked.
    EXPECT_EQ(form->decision().target, path(QStringLiteral("Copy of photo.jpg")));
    EXPECT_TRUE(prompts_.script().asked().empty());
}

TEST_F(OverwritePromptTest, RefusedNewNamesKeepTheFormOpen)
{
    const QString target = putFile(QStringLiteral("photo.jpg"), "x");
    putFile(QStringLiteral("taken.jpg"), "t");
    // The name and extension are checked together as well as apart: "taken" and "jpg" clash with
    // an existing file, and the slash in "x/jpg" is refused although the name itself is fine. The
    // slash rule keeps a renamed file in the folder of the target.
    const struct {
        const char* name;
        const char* ext;
        const char* message;
    } cases[] = {
        {"", "jpg", "Please enter a new file name into the space provided"},
        {"taken", "jpg", "A file already exists by the name, taken.jpg.  Please enter a new name."},
        {"../escaped", "jpg", "A file name cannot be \".\" or \"..\" and cannot contain \"/\".  Please enter a new name."},
        {"..", "", "A file name cannot be \".\" or \"..\" and cannot contain \"/\".  Please enter a new name."},
        {"sub", "x/jpg", "A file name cannot be \".\" or \"..\" and cannot contain \"/\".  Please enter a new name."},
    };
    for (const auto& c : cases) {
        // A fresh script for each case, so that entry 0 below is this case's own message.
        ScopedScriptedPrompts prompts;
        auto form = shownForm(target, QStringLiteral("photo.jpg"));
        form->renameCheckBox()->setChecked(true);
        form->newNameEdit()->setText(QLatin1String(c.name));
        form->newExtensionEdit()->setText(QLatin1String(c.ext));
        form->confirmAnswer();
        // The form must stay open, so that the user can correct the name.
        EXPECT_TRUE(form->isVisible()) << c.name;
        EXPECT_EQ(test::askedTexts(prompts).value(0), QLatin1String(c.message)) << c.name;
    }
}

TEST_F(OverwritePromptTest, ChangingTheExtensionIsAskedAndNoKeepsTheFormOpen)
{
    const QString target = putFile(QStringLiteral("photo.jpg"), "x");
    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        ScopedScriptedPrompts prompts;
        // Queued before confirmAnswer, which asks and acts on the answer within the same call.
        prompts.script().queue(answer);
        auto form = shownForm(target, QStringLiteral("photo.jpg"));
        form->renameCheckBox()->setChecked(true);
        form->newExtensionEdit()->setText(QStringLiteral("png"));
        form->confirmAnswer();
        // Must stop here when nothing was asked, since the next line reads the first entry.
        ASSERT_EQ(prompts.script().asked().size(), 1u);
        EXPECT_TRUE(prompts.script().asked()[0].text.startsWith(
            QStringLiteral("Are you sure you want to change the file extension.")));
        // No returns to the open form; Yes closes it with the new extension in the decision.
        EXPECT_EQ(form->isVisible(), answer == PromptAnswer::No);
        if (answer == PromptAnswer::Yes) {
            EXPECT_EQ(form->decision().target, path(QStringLiteral("Copy of photo.png")));
        }
    }
}

TEST_F(OverwritePromptTest, PreviewsShowReadablePicturesAndLeaveOthersEmptyWithoutAMessage)
{
    const QString target = putPicture(QStringLiteral("wide.png"), QSize(400, 100));
    // Begins like a PNG but cannot be decoded, so the failure comes from the content and not from
    // the file's name.
    const QString broken = putFile(QStringLiteral("broken.png"), "\x89PNG not really");
    settings_.setFlag(Setting::ShowPreview, true);

    auto form = shownForm(target, broken);
    const PixelGraphic* shown = form->targetPreview()->GetPixelGraphic();
    ASSERT_TRUE(shown && !shown->GetEmpty());
    // The preview keeps the picture at its full 400 by 100 and shrinks it only for display.
    EXPECT_EQ(QSize(shown->GetWidth(), shown->GetHeight()), QSize(400, 100));
    EXPECT_EQ(form->targetPreview()->GetStretch(), sShrinkKAR);
    const PixelGraphic* unreadable = form->sourcePreview()->GetPixelGraphic();
    // No graphic and an empty graphic both count as showing nothing.
    EXPECT_TRUE(!unreadable || unreadable->GetEmpty());
    EXPECT_TRUE(prompts_.script().asked().empty());

    // The click alone must store the choice; the form is neither confirmed nor closed before the
    // setting is read.
    form->previewCheckBox()->click();
    EXPECT_FALSE(settings_.flag(Setting::ShowPreview)) << "the choice is remembered";
    auto withoutPreview = shownForm(target, broken);
    const PixelGraphic* notShown = withoutPreview->targetPreview()->GetPixelGraphic();
    EXPECT_TRUE(!notShown || notShown->GetEmpty());
}

TEST_F(OverwritePromptTest, QuestionsAreAnsweredByWhoeverIsInstalledAndCancelledWithoutAnyone)
{
    const QString target = path(QStringLiteral("photo.jpg"));
    // With nobody installed to answer, the result is Cancel, so nothing gets overwritten by
    // default.
    EXPECT_EQ(promptOverwrite(target, QStringLiteral("a.jpg"), settings_).answer, OverwriteAnswer::Cancel);

    ScopedScriptedOverwrite scripted;
    // Answers are handed out in the order they were queued, the rename first and then the skip.
    scripted.script().queue(OverwriteAnswer::Renamed, path(QStringLiteral("other.jpg")));
    scripted.script().queue(OverwriteAnswer::Skip);
    const OverwriteDecision renamed = promptOverwrite(target, QStringLiteral("a.jpg"), settings_);
    EXPECT_EQ(renamed.answer, OverwriteAnswer::Renamed);
    EXPECT_EQ(renamed.target, path(QStringLiteral("other.jpg")));
    const OverwriteDecision skipped = promptOverwrite(target, QStringLiteral("b.jpg"), settings_);
    EXPECT_EQ(skipped.answer, OverwriteAnswer::Skip);
    // The skip was queued without a path, so the decision carries the target that was asked about.
    EXPECT_EQ(skipped.target, target);
    ASSERT_EQ(scripted.script().asked().size(), 2u);
    EXPECT_EQ(scripted.script().asked()[1].source, QStringLiteral("b.jpg"));
}

} // namespace
} // namespace quiv
