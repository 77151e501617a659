/*
 * Exercises the small pieces a program start relies on: reading switches, making arguments
 * absolute, deciding whether a password locks the program, choosing the data folder, guarding the
 * busy state and converting colours to and from text. Most tests walk a table of inputs and name
 * the failing row in the message. The folder choice runs against a made-up disk, so it needs no
 * real folders or access rights. The busy guard reports to a target that merely counts its calls.
 */
#include "browser/mainwindow/BusyGuard.h"
#include "browser/mainwindow/ColourText.h"
#include "browser/mainwindow/CommandLine.h"
#include "browser/mainwindow/ProgramFolders.h"
#include "browser/mainwindow/StartupPassword.h"

#include "common/TestSupport.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace quiv {
namespace {

TEST(CommandLineTest, Switches)
{
    const struct {
        const char* argument;
        bool reset;
        bool uninstall;
        // An empty string differs from nullptr: "/CAM:" is a camera argument that names no device.
        // The switch must stand at the very start, so a leading space or a folder before it makes
        // the argument an ordinary one.
        const char* camera; // nullptr: not a camera argument
    } cases[] = {
        {"--reset", true, false, nullptr},
        {"/RESET", true, false, nullptr},
        {"/reset", true, false, nullptr},
        {"--uninstall", false, true, nullptr},
        {"/UNINSTALL", false, true, nullptr},
        {"/uninstall", false, false, nullptr},
        {"--cam=/media/card", false, false, "/media/card"},
        {"/cam:E:", false, false, "E:"},
        {"/Cam:/media/me/CARD", false, false, "/media/me/CARD"},
        {"--CAM=usb:001", false, false, "usb:001"},
        {"/CAM:", false, false, ""},
        {"x/CAM:/dev/video0", false, false, nullptr},
        {"/home/me/cam:holiday.jpg", false, false, nullptr},
        {" /CAM:E:", false, false, nullptr},
        {"/home/me/pic.jpg", false, false, nullptr},
        {"", false, false, nullptr},
    };
    for (const auto& c : cases) {
        const QString argument = QString::fromUtf8(c.argument);
        EXPECT_EQ(isResetArgument(argument), c.reset) << c.argument;
        EXPECT_EQ(isUninstallArgument(argument), c.uninstall) << c.argument;
        const auto device = isCameraParam(argument);
        EXPECT_EQ(device.has_value(), c.camera != nullptr) << c.argument;
        // Both sides are checked before use, because an empty optional must not be dereferenced. A
        // disagreement between them has already been reported by the line above.
        if (device && c.camera) {
            EXPECT_EQ(*device, QString::fromUtf8(c.camera)) << c.argument;
        }
    }
}

TEST(CommandLineTest, APathHoldingTheCameraSwitchIsAFile)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("x/CAM:shot.jpg"));
    test::writeFile(file, "jpeg");
    EXPECT_FALSE(isCameraParam(file).has_value());
    // This file is never written, so the answer may not depend on the path existing.
    EXPECT_FALSE(isCameraParam(folder.filePath(QStringLiteral("x/CAM:other.jpg"))).has_value());
}

TEST(CommandLineTest, HandedOverArgumentsAreAbsoluteFilesAndUnchangedSwitches)
{
    // The working folder is handed in, so the results do not depend on where the tests run.
    // "../Documents/./scan.png" loses Pictures and the single dot and becomes
    // "/home/me/Documents/scan.png".
    const QString here = QStringLiteral("/home/me/Pictures");
    const struct {
        const char* argument;
        const char* handedOver;
    } cases[] = {
        {"beach.jpg", "/home/me/Pictures/beach.jpg"},
        {"../Documents/./scan.png", "/home/me/Documents/scan.png"},
        {"/srv/photos/a.jpg", "/srv/photos/a.jpg"},
        {"--cam=/media/card", "--cam=/media/card"},
        {"--cam=card", "--cam=/home/me/Pictures/card"},
        {"--CAM=../card/", "--CAM=/home/me/card"},
        {"/CAM:E:", "/CAM:/home/me/Pictures/E:"},
        {"--cam=", "--cam="},
        {"--reset", "--reset"},
        {"", ""},
    };
    // For a camera switch only the part behind the prefix is resolved, and the prefix keeps its
    // spelling: "--CAM=../card/" becomes "--CAM=/home/me/card". "E:" is treated as a relative name
    // here, while an empty device or an empty argument stays empty.
    for (const auto& c : cases) {
        EXPECT_EQ(absoluteArguments({QString::fromUtf8(c.argument)}, here), QStringList{QString::fromUtf8(c.handedOver)})
            << c.argument;
    }
}

TEST(StartupPasswordTest, WhatLocksTheProgram)
{
    // Text that does not read as a number, such as "12ab", or that exceeds 32 bits, such as
    // "99999999999", counts as locked and not as zero. Spaces around a zero make no difference.
    const struct {
        const char* verifier;
        bool locked;
    } cases[] = {
        {"", false}, {"0", false}, {" 0 ", false}, {"1357", false}, {"5123", true}, {"-42", true},
        {"12ab", true}, {"99999999999", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isStartupPasswordSet(QString::fromUtf8(c.verifier)), c.locked) << c.verifier;
}

// A disk described by three sets of paths. Lookups compare whole strings, so a folder must be
// written with its closing slash, just as the tested code asks for it.
struct FakeDisk {
    QSet<QString> files;
    QSet<QString> creatable;
    QSet<QString> writable;

    // The returned functions keep a pointer to this object, which therefore has to outlive the
    // probe.
    FolderProbe probe() const
    {
        return {[this](const QString& file) { return files.contains(file); },
                [this](const QString& folder) { return creatable.contains(folder); },
                [this](const QString& folder) { return writable.contains(folder); }};
    }
};

TEST(ProgramFoldersTest, DataFolderChoice)
{
    const QString program = QStringLiteral("/opt/quiv/");
    const QString data = QStringLiteral("/home/me/.local/share/");
    const QString userFolder = data + QStringLiteral("Tovane/Quiv Viewer/");
    const QString config = QStringLiteral("/home/me/.config/Tovane/");
    const QString configFolder = config + QStringLiteral("Quiv Viewer/");
    const QString temp = QStringLiteral("/tmp/quiv-1/");
    // The order of preference is the program folder if it holds dirs.lst, then the user's data
    // folder, the config folder and at last the temporary one. A folder is taken only if it can be
    // both made and written to; failing either moves the choice on. A writable program folder
    // without dirs.lst is passed over.
    const struct {
        const char* name;
        FakeDisk disk;
        QString userData;
        QString chosen;
        QString tempBase;
    } cases[] = {
        {"usual", {{}, {userFolder}, {userFolder}}, data, userFolder, userFolder},
        {"dirs.lst beside the program", {{program + "dirs.lst"}, {program, userFolder}, {program, userFolder}}, data,
         program, program},
        {"user folder cannot be made", {{}, {program, configFolder}, {program, configFolder}}, data, configFolder,
         temp},
        {"user folder read-only", {{}, {userFolder, configFolder}, {program, configFolder}}, data, configFolder, temp},
        {"program folder read-only", {{}, {program, configFolder}, {configFolder}}, data, configFolder, temp},
        {"no user data folder", {{}, {program, configFolder}, {configFolder}}, QString(), configFolder, temp},
        {"dirs.lst on a read-only program folder", {{program + "dirs.lst"}, {program, configFolder}, {configFolder}},
         data, configFolder, temp},
        {"config folder cannot be made", {{}, {program}, {configFolder}}, data, temp, temp},
        {"nothing writable", {{}, {program, configFolder}, {}}, data, temp, temp},
    };
    for (const auto& c : cases) {
        const DataFolderChoice choice = chooseDataFolder(program, c.userData, config, temp, c.disk.probe());
        EXPECT_EQ(choice.dataFolder, c.chosen) << c.name;
        // Temporary files go beside the data in the program or user folder, but to the temporary
        // folder once the choice has fallen back to the config folder.
        EXPECT_EQ(choice.tempBaseFolder, c.tempBase) << c.name;
        // Only data kept in the temporary folder counts as not persistent.
        EXPECT_EQ(choice.persistent, c.chosen != temp) << c.name;
    }
}

TEST(ProgramFoldersTest, FoldersByNumberEndInOneSeparator)
{
    QTemporaryDir folder;
    ProgramFolders folders;
    // Takes the path of the executable; its folder, here "bin", becomes the program folder and
    // need not exist.
    folders.choose(folder.filePath(QStringLiteral("bin/quivview")));
    EXPECT_EQ(folders.GetFolder(ProgramFolders::Program), folder.path() + QStringLiteral("/bin/"));
    EXPECT_TRUE(folders.GetFolder(ProgramFolders::Cache).endsWith(QStringLiteral("/Tovane/Common/Cache/")));
    EXPECT_TRUE(folders.GetFolder(ProgramFolders::Data).endsWith(QStringLiteral("/Tovane/Quiv Viewer/")));
    EXPECT_EQ(folders.GetFolder(ProgramFolders::Current), QDir::currentPath() + u'/');
    for (int number : {0, 3, 4, 5, 9, 11}) {
        const QString path = folders.GetFolder(number);
        EXPECT_TRUE(path.endsWith(u'/')) << number;
        EXPECT_FALSE(path.endsWith(QStringLiteral("//"))) << number;
    }
    // An empty result gets no separator, or it would turn into the root folder.
    EXPECT_TRUE(folders.GetFolder(7).isEmpty());
}

class CountingTarget : public BusyTarget {
public:
    int entered = 0;
    int left = 0;
    void enterBusyState() override { ++entered; }
    void leaveBusyState() override { ++left; }
};

TEST(BusyGuardTest, LeavesTheBusyStateHoweverTheCommandEnds)
{
    CountingTarget target;
    {
        BusyGuard busy(target);
        EXPECT_EQ(target.entered, 1);
        EXPECT_EQ(target.left, 0);
    }
    EXPECT_EQ(target.left, 1);

    // The guard leaves the busy state in its destructor, which runs while the exception unwinds
    // the block, before the handler is entered.
    try {
        BusyGuard busy(target);
        throw std::runtime_error("command failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(target.left, 2);

    {
        BusyGuard busy(target);
        // After the hand-over the destructor does nothing, so the count stays at 2 after three
        // entries. Whoever takes over must call leaveBusyState.
        busy.handOver();
    }
    EXPECT_EQ(target.entered, 3);
    EXPECT_EQ(target.left, 2) << "a deferred run leaves the busy state itself";
}

TEST(ColourTextTest, NamesAndNumbers)
{
    EXPECT_EQ(colourFromText(QStringLiteral("clNavy")), QColor(0, 0, 0x80));
    EXPECT_EQ(colourFromText(QStringLiteral("CLAQUA")), QColor(0, 0xFF, 0xFF));
    // The hex form runs blue, green, red from left to right, so FF at the end is pure red. In the
    // same way 0x12, 0x34, 0x56 is written as $00563412.
    EXPECT_EQ(colourFromText(QStringLiteral("$000000FF")), QColor(0xFF, 0, 0));
    EXPECT_FALSE(colourFromText(QString()).has_value());
    EXPECT_FALSE(colourFromText(QStringLiteral("$80000005")).has_value());
    EXPECT_FALSE(colourFromText(QStringLiteral("-1")).has_value());
    EXPECT_EQ(colourToText(QColor(0, 0, 0)), QStringLiteral("clBlack"));
    EXPECT_EQ(colourToText(QColor(0xC0, 0xC0, 0xC0)), QStringLiteral("clSilver"));
    EXPECT_EQ(colourToText(QColor(0x12, 0x34, 0x56)), QStringLiteral("$00563412"));
    // Names come back as names, and a colour without one keeps its eight hex digits. The result is
    // dereferenced unchecked, so only texts that can be read belong in this list.
    for (const char* text : {"clMaroon", "clFuchsia", "clMoneyGreen", "$00ABCDEF"})
        EXPECT_EQ(colourToText(*colourFromText(QString::fromLatin1(text))), QString::fromLatin1(text));
}

} // namespace
} // namespace quiv
