// The file associations window over a temporary XDG tree.

#include "dialogs/settings/AssociationsDialog.h"

#include "browser/mainwindow/Settings.h"
#include "common/ScopedEnvironment.h"
#include "common/ScopedXdgTree.h"
#include "common/TestSupport.h"
#include "platform/Prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// Opens the associations window on a temporary set of desktop files and checks what its rows show
// and what it writes back. A test prepares mimeapps.list, builds the dialog, which reads the list
// in its constructor, presses buttons, and compares the file afterwards. Each row has a button for
// the viewer itself and one for the other program, found by row number.
class AssociationsDialogTest : public testing::Test {
protected:
    // Only the tree's programs are known, whatever the machine has installed.
    AssociationsDialogTest() { systemData_.set("XDG_DATA_DIRS", tree_.path(QStringLiteral("no-system-data"))); }

    QString list() const { return tree_.config(QStringLiteral("mimeapps.list")); }

    // Declared before systemData_, because members are built in this order and destroyed in
    // reverse: the constructor takes a path from the tree, and the environment is put back before
    // the tree goes.
    test::ScopedXdgTree tree_;
    test::ScopedEnvironment systemData_;
    // In place before a test builds its dialog, since the dialog's constructor may already ask
    // something.
    ScopedScriptedPrompts prompts_;
    Settings settings_;
};

TEST_F(AssociationsDialogTest, RowsShowThePreviousProgramByItsNameAndWhetherTheTypeIsOurs)
{
    // Only the plain Name of the main group counts: the German name before it and the name in the
    // action group after it must not be taken.
    test::writeFile(tree_.data("applications/oldviewer.desktop"),
                    "[Desktop Entry]\nType=Application\nName[de]=Alter Betrachter\nName=Old Viewer\nExec=oldviewer %f\n\n"
                    "[Desktop Action Slides]\nName=Slideshow\n");
    // The rows follow the dialog's own order, not that of this file: gif is row 1 and png row 2.
    test::writeFile(list(), "[Default Applications]\nimage/jpeg=oldviewer.desktop;\nimage/png=quivview.desktop;\n"
                            "image/gif=vanished-viewer.desktop;\n");
    AssociationsDialog dialog("/usr/bin/quivview", &settings_);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quiv Viewer Image Associations"));
    ASSERT_EQ(dialog.rowCount(), 9);
    EXPECT_EQ(dialog.ownButton(0)->text(), QStringLiteral("Quiv Viewer"));
    EXPECT_EQ(dialog.otherButton(0)->text(), QStringLiteral("Old Viewer"));
    EXPECT_TRUE(dialog.otherButton(0)->isChecked());
    EXPECT_EQ(dialog.otherButton(1)->text(), QStringLiteral("vanished-viewer.desktop")) << "no entry gives a name";
    EXPECT_TRUE(dialog.ownButton(2)->isChecked());
    // The type already belongs to the viewer and no earlier program is known, so there is no name
    // to offer.
    EXPECT_EQ(dialog.otherButton(2)->text(), QStringLiteral("None"));
}

TEST_F(AssociationsDialogTest, TheExplanationSpeaksOfThisDesktop)
{
    AssociationsDialog dialog("/usr/bin/quivview", &settings_);
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "Please choose the applications that are associated with your image formats.  The application that you "
        "select will be used to display files of that type when you open them from your file manager or desktop.")))
        << texts.join(u'|').toStdString();
}

TEST_F(AssociationsDialogTest, OkWritesTheChoicesAndAllowsDoubleClicks)
{
    test::writeFile(list(), "[Default Applications]\nimage/jpeg=org.gnome.eog.desktop;\n");
    // Starts as false so that the check after saving can see it change.
    settings_.setFlag(Setting::AllowDoubleClick, false);
    AssociationsDialog dialog("/usr/bin/quivview", &settings_);
    dialog.ownButton(0)->setChecked(true);
    dialog.saveAssociations();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(settings_.flag(Setting::AllowDoubleClick));
    // The whole file is compared, so types left alone must not gain lines of their own.
    EXPECT_EQ(test::readFile(list()), QByteArray("[Default Applications]\nimage/jpeg=quivview.desktop;\n"));
    EXPECT_TRUE(QFileInfo::exists(tree_.data("applications/quivview.desktop")));

    // A second dialog reads what the first one saved. It still offers the earlier program, though
    // the list no longer names it, so saving must have kept it; it appears by its file name
    // because the tree holds no desktop entry for it.
    AssociationsDialog again("/usr/bin/quivview", &settings_);
    EXPECT_TRUE(again.ownButton(0)->isChecked());
    EXPECT_EQ(again.otherButton(0)->text(), QStringLiteral("org.gnome.eog.desktop"));
    again.otherButton(0)->setChecked(true);
    again.saveAssociations();
    // Choosing the earlier program again brings the list back to exactly its first content.
    EXPECT_EQ(test::readFile(list()), QByteArray("[Default Applications]\nimage/jpeg=org.gnome.eog.desktop;\n"));
}

TEST_F(AssociationsDialogTest, SetAllTakesEveryTypeAndEndsWithItsOwnResult)
{
    // The dialog works without settings, so a null pointer must be accepted here.
    AssociationsDialog dialog("/usr/bin/quivview", nullptr);
    dialog.associateAll();
    // A result of its own lets a caller tell this way of closing from OK, which ends with
    // Accepted.
    EXPECT_EQ(dialog.result(), AssociationsDialog::kSetAllResult);
    const QByteArray text = test::readFile(list());
    for (const QString& type : FileAssociations::associatedTypes())
        EXPECT_TRUE(text.contains((type + QStringLiteral("=quivview.desktop;")).toUtf8())) << type.toStdString();
}

TEST_F(AssociationsDialogTest, AnUnreadableListIsReported)
{
    // A folder in the list's place cannot be read as a list, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(list()));
    AssociationsDialog dialog("/usr/bin/quivview", nullptr);
    // The question was asked by the constructor alone. ASSERT stops the test here if there is
    // none, as the next check reads the first entry.
    ASSERT_EQ(prompts_.script().asked().size(), 1u);
    EXPECT_EQ(prompts_.script().asked()[0].text,
              QStringLiteral("An error was encountered whilst reading the file association information from your "
                             "registry file"));
}

} // namespace
} // namespace quiv
