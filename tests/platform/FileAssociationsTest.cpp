// File associations in a temporary XDG tree: taking types, giving them back and the uninstall leave the lists byte for byte.

#include "platform/FileAssociations.h"

#include "common/DesktopFileValidate.h"
#include "common/ScopedXdgTree.h"
#include "common/TestSupport.h"
#include "platform/RegistryStore.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// The space in the path matters: the Exec line is right only if the program is quoted.
const QString kProgram = QStringLiteral("/opt/Quiv Viewer/bin/quivview");
const QString kJpeg = QStringLiteral("image/jpeg");
const QString kPng = QStringLiteral("image/png");

// Each test gets its own XDG tree and an object for the program in it. The default argument lets
// TEST_F construct the fixture without a desktop, while a derived fixture can name one.
class FileAssociationsTest : public testing::Test {
protected:
    explicit FileAssociationsTest(const QString& desktop = QString()) : tree_(desktop) {}

    // Path of an association list in the tree's configuration folder; the default is the general
    // list, and other names reach those of single desktops.
    QString list(const QString& name = QStringLiteral("mimeapps.list")) const { return tree_.config(name); }

    void takeAll()
    {
        associations_.RegisterFileClass();
        for (const QString& type : FileAssociations::associatedTypes())
            associations_.WriteAssociation(type, true);
    }

    // Declared before the associations so that the tree is set up first and goes away last.
    test::ScopedXdgTree tree_;
    FileAssociations associations_{kProgram};
};

TEST_F(FileAssociationsTest, OwnIdsAreThoseStartingWithQuiv)
{
    // The prefix is compared without regard to case and must be complete and at the start: "qui"
    // is too short, and "xquivview.desktop" has it in the wrong place.
    for (const char* own : {"quivview.desktop", "QUIV", "Quiv-other.desktop"})
        EXPECT_TRUE(FileAssociations::IsOwnAssociation(own)) << own;
    for (const char* other : {"", "qui", "eog.desktop", "xquivview.desktop"})
        EXPECT_FALSE(FileAssociations::IsOwnAssociation(other)) << other;
}

TEST_F(FileAssociationsTest, TakingATypeKeepsThePreviousHandlerAndShowsIt)
{
    test::writeFile(list(), "[Default Applications]\nimage/jpeg=org.gnome.eog.desktop;\n");
    // Before the type is taken, the previous handler is simply the one now in the list.
    EXPECT_EQ(associations_.ReadAssociation(kJpeg).previous, QStringLiteral("org.gnome.eog.desktop"));
    EXPECT_FALSE(associations_.ReadAssociation(kJpeg).own);

    associations_.WriteAssociation(kJpeg, true);
    EXPECT_EQ(test::readFile(list()), QByteArray("[Default Applications]\nimage/jpeg=quivview.desktop;\n"));
    const auto state = associations_.ReadAssociation(kJpeg);
    EXPECT_TRUE(state.own);
    // The list now names only this program, so the old handler has to come from a backup.
    EXPECT_EQ(state.previous, QStringLiteral("org.gnome.eog.desktop"));

    // Taking it again keeps the first backup.
    associations_.WriteAssociation(kJpeg, true);
    // A second backup would have stored quivview.desktop itself and lost the handler to return to.
    EXPECT_EQ(associations_.ReadAssociation(kJpeg).previous, QStringLiteral("org.gnome.eog.desktop"));
}

TEST_F(FileAssociationsTest, GivingBackToNoneRemovesOurLineAndTheFileWeMade)
{
    // A type without a handler is reported with the word None, not with an empty string.
    EXPECT_EQ(associations_.ReadAssociation(kPng).previous, QStringLiteral("None"));
    associations_.WriteAssociation(kPng, true);
    EXPECT_EQ(test::readFile(list()), QByteArray("[Default Applications]\nimage/png=quivview.desktop;\n"));
    EXPECT_EQ(associations_.ReadAssociation(kPng).previous, QStringLiteral("None"));

    associations_.WriteAssociation(kPng, false);
    // The list didn't exist before and held nothing but our line, so the file goes together with
    // the line.
    EXPECT_FALSE(QFileInfo::exists(list()));
    EXPECT_FALSE(associations_.ReadAssociation(kPng).own);
}

TEST_F(FileAssociationsTest, ATypeOfAnotherProgramIsLeftAlone)
{
    const QByteArray original = "[Default Applications]\nimage/png=gimp.desktop;\n";
    test::writeFile(list(), original);
    // Giving back a type that was never taken must not touch the other program's line.
    associations_.WriteAssociation(kPng, false);
    EXPECT_EQ(test::readFile(list()), original);
}

TEST_F(FileAssociationsTest, UninstallRestoresTheListByteForByteAndRemovesOurFiles)
{
    // The text has what a careless rewrite would lose: a comment, CRLF line ends, a blank line,
    // spaces around an equals sign, two handlers for one type and a last line without a line
    // break.
    const QByteArray original = "# my choices\r\n[Added Associations]\r\nimage/png=gimp.desktop;\r\n\r\n"
                                "[Default Applications]\r\nimage/png = eog.desktop;gimp.desktop;\r\n"
                                "text/plain=gedit.desktop;";
    test::writeFile(list(), original);
    associations_.AddBookmarkAndRegIcon();
    takeAll();
    // One type is given back beforehand, so the uninstall meets both taken and returned types.
    associations_.WriteAssociation(QStringLiteral("image/gif"), false);
    // Only the first of the two handlers is shown, yet the uninstall must bring back the whole
    // line.
    EXPECT_EQ(associations_.ReadAssociation(kPng).previous, QStringLiteral("eog.desktop"));
    const QString entry = tree_.data("applications/quivview.desktop");
    ASSERT_TRUE(QFileInfo::exists(entry));
    EXPECT_TRUE(QFileInfo::exists(tree_.data("mime/packages/quivview-favorites.xml")));

    associations_.UninstallAllFormats();
    EXPECT_EQ(test::readFile(list()), original);
    EXPECT_FALSE(QFileInfo::exists(entry));
    EXPECT_FALSE(QFileInfo::exists(tree_.data("mime/packages/quivview-favorites.xml")));
    // The backups must be gone as well: either the Undo key is absent or it holds no values.
    for (const QString& type : FileAssociations::associatedTypes())
        EXPECT_FALSE(RegistryStore::keyExists(HKEY_CLASSES_ROOT, type + "\\Undo")
                     && !RegistryStore::valueNames(HKEY_CLASSES_ROOT, type + "\\Undo").isEmpty())
            << type.toStdString();
}

TEST_F(FileAssociationsTest, UninstallWithoutAListLeavesNone)
{
    takeAll();
    // Makes sure there was a list to remove, or the check after the uninstall would prove nothing.
    ASSERT_TRUE(QFileInfo::exists(list()));
    associations_.UninstallAllFormats();
    EXPECT_FALSE(QFileInfo::exists(list()));
}

TEST_F(FileAssociationsTest, TheDesktopEntryStartsTheQuotedProgramForEveryType)
{
    associations_.RegisterFileClass();
    const QString entry = tree_.data("applications/quivview.desktop");
    const QByteArray text = test::readFile(entry);
    // The line breaks at both ends pin the whole line, so nothing may stand before or after the
    // quoted program and %f.
    EXPECT_TRUE(text.contains("\nExec=\"/opt/Quiv Viewer/bin/quivview\" %f\n")) << text.toStdString();
    // The semicolon belongs to the search: it ends each type, so a type that merely begins the
    // same way doesn't match.
    for (const QString& type : FileAssociations::associatedTypes())
        EXPECT_TRUE(text.contains((type + u';').toUtf8())) << type.toStdString();
    EXPECT_TRUE(text.contains("application/x-kolvo-favorites;"));
    test::expectValidDesktopEntry(entry);
}

// Runs the associations under a desktop named by two parts, for which the lists
// ubuntu-mimeapps.list and gnome-mimeapps.list come into question.
class DesktopSpecificAssociations : public FileAssociationsTest {
protected:
    DesktopSpecificAssociations() : FileAssociationsTest(QStringLiteral("ubuntu:GNOME")) {}
};

TEST_F(DesktopSpecificAssociations, AnExistingDesktopListDecidesFirstAndIsChangedAlongside)
{
    const QByteArray gnome = "[Default Applications]\nimage/jpeg=org.gnome.Loupe.desktop;\n";
    // Only the list of the second part exists, and there is no general one, so the handler read
    // next can only come from here.
    test::writeFile(list("gnome-mimeapps.list"), gnome);
    EXPECT_EQ(associations_.ReadAssociation(kJpeg).previous, QStringLiteral("org.gnome.Loupe.desktop"));

    associations_.WriteAssociation(kJpeg, true);
    // Both lists are changed: the desktop's own decides first, and the general one is created
    // along with it.
    EXPECT_TRUE(test::readFile(list("gnome-mimeapps.list")).contains("image/jpeg=quivview.desktop;"));
    EXPECT_TRUE(test::readFile(list()).contains("image/jpeg=quivview.desktop;"));
    // A desktop list that doesn't exist is not created.
    EXPECT_FALSE(QFileInfo::exists(list("ubuntu-mimeapps.list")));
    EXPECT_EQ(associations_.ReadAssociation(kJpeg).previous, QStringLiteral("org.gnome.Loupe.desktop"));

    associations_.UninstallAllFormats();
    // The uninstall treats the two lists differently: the one found beforehand gets its old bytes
    // back, the one created here is deleted.
    EXPECT_EQ(test::readFile(list("gnome-mimeapps.list")), gnome);
    EXPECT_FALSE(QFileInfo::exists(list()));
}

} // namespace
} // namespace quiv
