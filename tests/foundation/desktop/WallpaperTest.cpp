/*
 * Checks SetWallpaper against fake desktop tools, so no real desktop is changed. The fixture puts
 * recording scripts ahead of the system folders on PATH, and a test then chooses a desktop through
 * XDG_CURRENT_DESKTOP, calls SetWallpaper and compares the logged command lines, in order, with
 * the expected ones. Some tests also read back the values kept under Control Panel\Desktop. The
 * fakes are steered by FAKE_ variables, which have to be set before the call they are meant to
 * affect.
 */
#include "foundation/desktop/Wallpaper.h"

#include "common/RecordingTool.h"
#include "common/ScopedEnvironment.h"
#include "common/TestSupport.h"
#include "foundation/core/CommonRoutines.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace quiv {
namespace {

class Wallpaper : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"gsettings", "xfconf-query", "dbus-send"})
            test::writeScript(bin.filePath(tool), test::kRecordingTool);
        // The fakes come first so that they hide installed tools of the same name; the system
        // folders stay on the path for other programs.
        env.set("PATH", bin.path() + ":/usr/bin:/bin");
        env.set("FAKE_LOG", log());
        test::writeFile(picture, "BM");
    }

    QString log() const { return bin.filePath("calls.log"); }
    QList<QStringList> calls() const { return test::recordedCalls(log()); }
    static QString desktopValue(const char* name)
    {
        return RegistryReadString(HKEY_CURRENT_USER, "Control Panel\\Desktop", name);
    }

    QTemporaryDir bin;
    QTemporaryDir pictures;
    // The name holds a space, quotes, a semicolon and a percent sign, so a missing escape in a
    // command, URI or script shows up. It is built from pictures and must stay declared after it,
    // because members are initialised in declaration order.
    const QString picture = pictures.filePath("my \"best\" picture; 100%.bmp");
    test::ScopedEnvironment env;
};

TEST_F(Wallpaper, GnomeGetsThePictureAndStyleThroughGsettings)
{
    env.set("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    SetWallpaper(picture, kWallpaperStretched, 0, 0);
    // Full encoding turns the space into %20 and the percent sign into %25, so this differs
    // visibly from the plain path.
    const QString uri = QUrl::fromLocalFile(picture).toString(QUrl::FullyEncoded);
    const QString schema = "org.gnome.desktop.background";
    // The order counts: the options precede the picture, and the dark variant is written only
    // after gsettings was asked whether that key is writable.
    const QList<QStringList> expected = {
        {"gsettings", "set", schema, "picture-options", "stretched"},
        {"gsettings", "set", schema, "picture-uri", uri},
        {"gsettings", "writable", schema, "picture-uri-dark"},
        {"gsettings", "set", schema, "picture-uri-dark", uri},
    };
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(desktopValue("Wallpaper"), picture);
    EXPECT_EQ(desktopValue("TileWallpaper"), "0");
    EXPECT_EQ(desktopValue("WallpaperStyle"), "2");
    EXPECT_EQ(desktopValue("WallpaperOriginX"), "0");
}

TEST_F(Wallpaper, TheDesktopValuesFollowTheStyle)
{
    env.set("XDG_CURRENT_DESKTOP", "MATE");
    // The position 10, 20 is passed for every row, but only kWallpaperAtPosition stores it; the
    // other rows keep 0 and 0. The plain number 10 is accepted as a style too and ends up as
    // WallpaperStyle 10 with the option zoom.
    const struct {
        int style;
        const char* tile;
        const char* wallpaperStyle;
        const char* x;
        const char* y;
        const char* option;
    } cases[] = {{kWallpaperTiled, "1", "0", "0", "0", "wallpaper"},
                 {kWallpaperCentred, "0", "0", "0", "0", "centered"},
                 {kWallpaperAtPosition, "0", "0", "10", "20", "centered"},
                 {kWallpaperStretched, "0", "2", "0", "0", "stretched"},
                 {10, "0", "10", "0", "0", "zoom"}};
    for (const auto& c : cases) {
        // Without this the log would still hold the calls of the previous row and the exact
        // comparison below would fail.
        QFile::remove(log());
        SetWallpaper(picture, c.style, 10, 20);
        EXPECT_EQ(desktopValue("TileWallpaper"), c.tile) << c.style;
        EXPECT_EQ(desktopValue("WallpaperStyle"), c.wallpaperStyle) << c.style;
        EXPECT_EQ(desktopValue("WallpaperOriginX"), c.x) << c.style;
        EXPECT_EQ(desktopValue("WallpaperOriginY"), c.y) << c.style;
        // MATE receives the plain file path under picture-filename, not a URI, and no dark
        // variant.
        const QList<QStringList> expected = {
            {"gsettings", "set", "org.mate.background", "picture-options", c.option},
            {"gsettings", "set", "org.mate.background", "picture-filename", picture},
        };
        EXPECT_EQ(calls(), expected) << c.style;
    }
}

TEST_F(Wallpaper, PlasmaGetsThePictureAsAStringLiteralOfItsScript)
{
    env.set("XDG_CURRENT_DESKTOP", "KDE");
    SetWallpaper(picture, kWallpaperTiled, 0, 0);
    const auto made = calls();
    // Fatal on purpose, since made[0] is read next.
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0].mid(0, 7), (QStringList{"dbus-send", "--session", "--print-reply", "--dest=org.kde.plasmashell",
                                              "--type=method_call", "/PlasmaShell",
                                              "org.kde.PlasmaShell.evaluateScript"}));
    const QString script = made[0].value(7);
    ASSERT_TRUE(script.startsWith("string:"));
    const QString marker = "writeConfig(\"Image\", ";
    // The literal runs from the end of the marker to the next closing bracket and semicolon, so
    // the picture name must not contain that pair itself.
    const qsizetype start = script.indexOf(marker) + marker.size();
    const QString literal = script.mid(start, script.indexOf(");", start) - start);
    // QJsonDocument accepts only an array or object at the top level, hence the brackets. Parsing
    // undoes the escapes, so the result can be compared with the URI itself.
    const QJsonDocument parsed = QJsonDocument::fromJson(("[" + literal + "]").toUtf8());
    EXPECT_EQ(parsed.array().at(0).toString(), QUrl::fromLocalFile(picture).toString(QUrl::FullyEncoded));
    EXPECT_TRUE(script.contains("writeConfig(\"FillMode\", 3)"));
}

TEST_F(Wallpaper, XfceSetsEveryBackdrop)
{
    env.set("XDG_CURRENT_DESKTOP", "XFCE");
    const QString first = "/backdrop/screen0/monitor0/workspace0/";
    const QString second = "/backdrop/screen0/monitorHDMI-1/workspace0/";
    // The first monitor has both properties and the second only last-image. That makes the second
    // image-style the case where the property has to be created, with -n and a type, instead of
    // merely set.
    env.set("FAKE_XFCE_PROPERTIES", first + "image-style\n" + first + "last-image\n" + second + "last-image\n");
    SetWallpaper(picture, kWallpaperCentred, 0, 0);
    const QList<QStringList> expected = {
        {"xfconf-query", "-c", "xfce4-desktop", "-l"},
        {"xfconf-query", "-c", "xfce4-desktop", "-p", first + "last-image", "-s", picture},
        {"xfconf-query", "-c", "xfce4-desktop", "-p", first + "image-style", "-s", "1"},
        {"xfconf-query", "-c", "xfce4-desktop", "-p", second + "last-image", "-s", picture},
        {"xfconf-query", "-c", "xfce4-desktop", "-p", second + "image-style", "-n", "-t", "int", "-s", "1"},
    };
    EXPECT_EQ(calls(), expected);
}

TEST_F(Wallpaper, FailuresAreReportedNeverPassedOffAsDone)
{
    env.set("XDG_CURRENT_DESKTOP", "XFCE");
    // The listing works but names no backdrop, so there is nothing to set, and that counts as a
    // failure.
    env.set("FAKE_XFCE_PROPERTIES", "/other/property\n");
    EXPECT_THROW(SetWallpaper(picture, kWallpaperTiled, 0, 0), OperationError);

    env.set("XDG_CURRENT_DESKTOP", "GNOME");
    env.set("FAKE_FAIL", "1");
    EXPECT_THROW(SetWallpaper(picture, kWallpaperTiled, 0, 0), OperationError);

    // This folder does not exist, so no tool can be found at all.
    env.set("PATH", bin.filePath("nothing-here"));
    EXPECT_THROW(SetWallpaper(picture, kWallpaperTiled, 0, 0), OperationError);

    EXPECT_THROW(SetWallpaper(pictures.filePath("missing.bmp"), kWallpaperTiled, 0, 0), OperationError);
}

TEST_F(Wallpaper, AnUnknownDesktopIsNotSupportedAndNothingIsRecorded)
{
    // A known earlier value makes an unwanted write visible; the check at the end expects it
    // unchanged.
    RegistryWriteString(HKEY_CURRENT_USER, "Control Panel\\Desktop", "Wallpaper", "/before.bmp");
    for (const char* desktop : {"LXQt", ""}) {
        env.set("XDG_CURRENT_DESKTOP", desktop);
        try {
            SetWallpaper(picture, kWallpaperTiled, 0, 0);
            // Reached only when SetWallpaper returns normally. The try block replaces EXPECT_THROW
            // because the message is checked as well.
            ADD_FAILURE() << "no error for " << desktop;
        } catch (const OperationError& error) {
            EXPECT_EQ(error.message(), "Setting the desktop wallpaper is not supported on this desktop.");
        }
    }
    EXPECT_EQ(desktopValue("Wallpaper"), "/before.bmp");
    EXPECT_TRUE(calls().isEmpty());
}

} // namespace
} // namespace quiv
