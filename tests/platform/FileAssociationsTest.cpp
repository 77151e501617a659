// File associations in a temporary XDG tree: taking types, giving them back and the uninstall leave the lists byte for byte.

#include "platform/FileAssociations.h"

#include "common/DesktopFileValidate.h"
#include "common/ScopedXdgTree.h"
#include "common/TestSupport.h"
#include "platform/RegistryStore.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// The blank in the folder name is deliberate input: it makes the Exec line need quotes.
const QString kProgram = QStringLiteral("/opt/Quiv Viewer/bin/quivview");
const QString kJpeg = QStringLiteral("image/jpeg");
const QString kPng = QStringLiteral("image/png");

class FileAssociationsTest : public testing::Test {
protected:
    // The default argument lets the TEST_F classes build the fixture without arguments, while a
    // derived fixture can pass its own desktop names.
    explicit FileAssociationsTest(const QString& desktop = QString()) : tree_(desktop) {}

    QString list(const QString& name = QStringLiteral("mimeapps.list")) const { return tree_.config(name); }

    // Brings about the fully installed state: the desktop entry is written first, then every type
    // is pointed at it.
    void takeAll()
    {
        associations_.RegisterFileClass();
        for (const QString& type : FileAssociations::associatedTypes())
            associations_.WriteAssociation(type, true);
    }

    // Members are built in the order of declaration, so the temporary tree is in place before the
    // associations are created and is removed only after them. Swapping the two would break that.
    test::ScopedXdgTree tree_;
    FileAssociations associations_{kProgram};
};

TEST_F(FileAssociationsTest, OnlyOurOwnDesktopIdIsOurs)
{
    // The comparison is exact and respects case. The rejected names cover a shared beginning,
    // other capitals, and the right name with a letter in front.
    EXPECT_TRUE(FileAssociations::IsOwnAssociation(QStringLiteral("quivview.desktop")));
    for (const char* other : {"", "qui", "QUIV", "Quiv-other.desktop", "quivira-paint.desktop", "QUIVVIEW.desktop",
                              "eog.desktop", "xquivview.desktop"})
        EXPECT_FALSE(FileAssociations::IsOwnAssociation(other)) << other;
}

TEST_F(FileAssociationsTest, AnotherProgramWhoseIdBeginsWithQuivKeepsItsTypesThroughTheUninstall)
{
    const QByteArray original = "[Default Applications]\nimage/png=quivira-paint.desktop;\n";
    test::writeFile(list(), original);
    // For a type held by another program, previous is its current handler. Once the type is ours,
    // it comes from the backup instead, which is why the same answer is expected again after
    // takeAll.
    EXPECT_EQ(associations_.ReadAssociation(kPng).previous, QStringLiteral("quivira-paint.desktop"));
    takeAll();
    EXPECT_TRUE(test::readFile(list()).contains("image/png=quivview.desktop;"));
    EXPECT_EQ(associations_.ReadAssociation(kPng).previous, QStringLiteral("quivira-paint.desktop"));
    associations_.UninstallAllFormats();
    EXPECT_EQ(test::readFile(list()), original);
}

TEST_F(FileAssociationsTest, TakingATypeKeepsThePreviousHandlerAndShowsIt)
{
    test::writeFile(list(), "[Default Applications]\nimage/jpeg=org.gnome.eog.desktop;\n");
    EXPECT_EQ(associations_.ReadAssociation(kJpeg).previous, QStringLiteral("org.gnome.eog.desktop"));
    EXPECT_FALSE(associations_.ReadAssociation(kJpeg).own);

    associations_.WriteAssociation(kJpeg, true);
    // The list holds only our entry now. The former handler isn't kept behind it, so the backup is
    // the only place it can be restored from.
    EXPECT_EQ(test::readFile(list()), QByteArray("[Default Applications]\nimage/jpeg=quivview.desktop;\n"));
    const auto state = associations_.ReadAssociation(kJpeg);
    EXPECT_TRUE(state.own);
    EXPECT_EQ(state.previous, QStringLiteral("org.gnome.eog.desktop"));

    // Taking it again keeps the first backup.
    associations_.WriteAssociation(kJpeg, true);
    EXPECT_EQ(associations_.ReadAssociation(kJpeg).previous, QStringLiteral("org.gnome.eog.desktop"));
}

TEST_F(FileAssociationsTest, GivingBackToNoneRemovesOurLineAndTheFileWeMade)
{
    // The word None stands for a type without a handler. It is also what the backup answers after
    // such a type was taken, so giving back knows to remove the line instead of restoring one.
    EXPECT_EQ(associations_.ReadAssociation(kPng).previous, QStringLiteral("None"));
    associations_.WriteAssociation(kPng, true);
    EXPECT_EQ(test::readFile(list()), QByteArray("[Default Applications]\nimage/png=quivview.desktop;\n"));
    EXPECT_EQ(associations_.ReadAssociation(kPng).previous, QStringLiteral("None"));

    associations_.WriteAssociation(kPng, false);
    // Our line was the only content of a file that didn't exist before, so the file and its
    // section header must go as well.
    EXPECT_FALSE(QFileInfo::exists(list()));
    EXPECT_FALSE(associations_.ReadAssociation(kPng).own);
}

TEST_F(FileAssociationsTest, ATypeOfAnotherProgramIsLeftAlone)
{
    const QByteArray original = "[Default Applications]\nimage/png=gimp.desktop;\n";
    test::writeFile(list(), original);
    // Giving back acts only on types that are ours at that moment. Without this check, switching
    // off a type that was never taken would remove the other program's choice.
    associations_.WriteAssociation(kPng, false);
    EXPECT_EQ(test::readFile(list()), original);
}

TEST_F(FileAssociationsTest, UninstallRestoresTheListByteForByteAndRemovesOurFiles)
{
    // The text holds what a parse and rewrite would easily change: a comment, CRLF line ends,
    // blanks around the equals sign, another section with the same type, two handlers in one
    // value, and no line end at the end.
    const QByteArray original = "# my choices\r\n[Added Associations]\r\nimage/png=gimp.desktop;\r\n\r\n"
                                "[Default Applications]\r\nimage/png = eog.desktop;gimp.desktop;\r\n"
                                "text/plain=gedit.desktop;";
    test::writeFile(list(), original);
    associations_.registerFavouritesType();
    takeAll();
    // One type is given back on its own before the uninstall, so the restore has to cope with a
    // mixture of taken and returned types.
    associations_.WriteAssociation(QStringLiteral("image/gif"), false);
    // Only the first of the two handlers is reported, although the uninstall has to bring back
    // both.
    EXPECT_EQ(associations_.ReadAssociation(kPng).previous, QStringLiteral("eog.desktop"));
    const QString entry = tree_.data("applications/quivview.desktop");
    ASSERT_TRUE(QFileInfo::exists(entry));
    EXPECT_TRUE(QFileInfo::exists(tree_.data("mime/packages/quivview-favorites.xml")));

    associations_.UninstallAllFormats();
    EXPECT_EQ(test::readFile(list()), original);
    EXPECT_FALSE(QFileInfo::exists(entry));
    EXPECT_FALSE(QFileInfo::exists(tree_.data("mime/packages/quivview-favorites.xml")));
    // The registry store holds no keys under this root afterwards, so a later installation doesn't
    // find old backups.
    EXPECT_EQ(RegistryStore::subKeyNames(HKEY_CLASSES_ROOT, QString()), QStringList());
}

// update-mime-database fills a MIME folder with files made from the packages.
TEST_F(FileAssociationsTest, UninstallRemovesTheMimeDatabaseItMadeAndKeepsOneThatWasThere)
{
    associations_.registerFavouritesType();
    ASSERT_TRUE(QFileInfo::exists(tree_.data("mime/packages/quivview-favorites.xml")));
    associations_.UninstallAllFormats();
    // No MIME folder existed before, so the whole folder goes, with the generated database files
    // in it.
    EXPECT_FALSE(QFileInfo::exists(tree_.data("mime")));

    const QByteArray other = "<?xml version=\"1.0\"?>\n"
                             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                             "  <mime-type type=\"application/x-other\"><glob pattern=\"*.oth\"/></mime-type>\n"
                             "</mime-info>\n";
    // Now the folder exists beforehand with a foreign package. The uninstall may remove only our
    // package and has to leave this one unchanged.
    test::writeFile(tree_.data("mime/packages/other.xml"), other);
    associations_.registerFavouritesType();
    associations_.UninstallAllFormats();
    EXPECT_EQ(test::readFile(tree_.data("mime/packages/other.xml")), other);
    EXPECT_FALSE(QFileInfo::exists(tree_.data("mime/packages/quivview-favorites.xml")));
    EXPECT_EQ(RegistryStore::subKeyNames(HKEY_CLASSES_ROOT, QString()), QStringList());
}

TEST_F(FileAssociationsTest, TheEntryNamesTheProgramsIconWhichIsInstalledInEverySizeAndRemovedAgain)
{
    associations_.RegisterFileClass();
    const QByteArray text = test::readFile(tree_.data("applications/quivview.desktop"));
    // The icon is given by name, without path or extension, so the desktop looks it up in the icon
    // theme. That is why the files have to lie under hicolor with exactly this name.
    EXPECT_TRUE(text.contains("\nIcon=quivview\n")) << text.toStdString();
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // An image that can't be loaded has the size 0 x 0, so the comparison also catches a
        // missing or damaged file.
        const QImage icon(tree_.data(QStringLiteral("icons/hicolor/%1x%1/apps/quivview.png").arg(size)));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
    }
    EXPECT_TRUE(test::readFile(tree_.data("icons/hicolor/scalable/apps/quivview.svg")).contains("<svg"));

    associations_.UninstallAllFormats();
    EXPECT_FALSE(QFileInfo::exists(tree_.data("icons")));
}

// xdg-mime takes the first word of Exec as the program and asks the shell
// whether it exists; a quoted path never does.
TEST_F(FileAssociationsTest, XdgMimeAnswersTheViewerForATypeItWasGiven)
{
    // This path has no blank, unlike kProgram, so Exec stays unquoted and its first word is the
    // real path. The script does nothing; it only has to exist for the shell's check.
    const QString program = tree_.path(QStringLiteral("bin/quivview"));
    test::writeScript(program, "#!/bin/sh\n");
    // A second program offers the same type, so the right answer has to come from the association
    // and not from being the only candidate.
    test::writeFile(tree_.data("applications/other-viewer.desktop"),
                    "[Desktop Entry]\nType=Application\nName=Other Viewer\nExec=/bin/true %f\nMimeType=image/jpeg;\n");
    // A separate object is needed because associations_ was built with the path that holds a
    // blank.
    FileAssociations associations(program);
    associations.RegisterFileClass();
    associations.WriteAssociation(kJpeg, true);

    QProcess query;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both search paths point to folders in the temporary tree, so programs and defaults installed
    // on the machine can't supply the answer.
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), tree_.path(QStringLiteral("no-system-data")));
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), tree_.path(QStringLiteral("no-system-config")));
    // With these variables set, xdg-mime may choose the tools of that desktop. Removing them leads
    // it to its generic lookup in the lists.
    environment.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    environment.remove(QStringLiteral("DESKTOP_SESSION"));
    query.setProcessEnvironment(environment);
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), kJpeg});
    // The wait also fails if xdg-mime can't be started, so the test needs the tool to be
    // installed.
    ASSERT_TRUE(query.waitForFinished(60000));
    EXPECT_EQ(query.readAllStandardOutput().trimmed(), QByteArray("quivview.desktop"))
        << query.readAllStandardError().toStdString();
}

TEST_F(FileAssociationsTest, UninstallWithoutAListLeavesNone)
{
    takeAll();
    // Stops here if no list was written, since the check after the uninstall would otherwise pass
    // without showing anything.
    ASSERT_TRUE(QFileInfo::exists(list()));
    associations_.UninstallAllFormats();
    EXPECT_FALSE(QFileInfo::exists(list()));
}

TEST_F(FileAssociationsTest, TheDesktopEntryStartsTheProgramQuotedForItsBlankForEveryType)
{
    associations_.RegisterFileClass();
    const QString entry = tree_.data("applications/quivview.desktop");
    const QByteArray text = test::readFile(entry);
    // The line breaks on both sides make this a match of the whole line, so nothing may stand
    // before the key or after the field code.
    EXPECT_TRUE(text.contains("\nExec=\"/opt/Quiv Viewer/bin/quivview\" %f\n")) << text.toStdString();
    for (const QString& type : FileAssociations::associatedTypes())
        EXPECT_TRUE(text.contains((type + u';').toUtf8())) << type.toStdString();
    // The favourites type is looked for by name, in addition to the image types from
    // associatedTypes.
    EXPECT_TRUE(text.contains("application/x-kolvo-favorites;"));
    test::expectValidDesktopEntry(entry);
}

class DesktopSpecificAssociations : public FileAssociationsTest {
protected:
    // The value is a colon-separated list of desktop names. In lower case each gives the name of a
    // list of its own, such as gnome-mimeapps.list.
    DesktopSpecificAssociations() : FileAssociationsTest(QStringLiteral("ubuntu:GNOME")) {}
};

TEST_F(DesktopSpecificAssociations, AnExistingDesktopListDecidesFirstAndIsChangedAlongside)
{
    const QByteArray gnome = "[Default Applications]\nimage/jpeg=org.gnome.Loupe.desktop;\n";
    test::writeFile(list("gnome-mimeapps.list"), gnome);
    // The general list doesn't exist yet, so this answer can only come from the GNOME list.
    EXPECT_EQ(associations_.ReadAssociation(kJpeg).previous, QStringLiteral("org.gnome.Loupe.desktop"));

    associations_.WriteAssociation(kJpeg, true);
    // Both lists have to change. The desktop's list is asked first, so an entry in the general
    // list alone would leave the old handler in charge.
    EXPECT_TRUE(test::readFile(list("gnome-mimeapps.list")).contains("image/jpeg=quivview.desktop;"));
    EXPECT_TRUE(test::readFile(list()).contains("image/jpeg=quivview.desktop;"));
    // A desktop list is changed only if it exists. None is created for ubuntu, although that name
    // comes first.
    EXPECT_FALSE(QFileInfo::exists(list("ubuntu-mimeapps.list")));
    EXPECT_EQ(associations_.ReadAssociation(kJpeg).previous, QStringLiteral("org.gnome.Loupe.desktop"));

    associations_.UninstallAllFormats();
    // Each list returns to its own former state: the GNOME list gets its text back, and the
    // general list, which was created on taking the type, disappears.
    EXPECT_EQ(test::readFile(list("gnome-mimeapps.list")), gnome);
    EXPECT_FALSE(QFileInfo::exists(list()));
}

} // namespace
} // namespace quiv
