/*
 * Checks what the splash and about windows show and how the about window closes, using a temporary
 * folder in place of the program's own. Each test builds a ProgramFolder and hands its program
 * path to the dialogs, which look beside that path for a replacement picture. The picture
 * therefore has to be written before the dialog is constructed. The window size tells which
 * picture was taken: the built-in one gives a splash of 312 by 134.
 */
#include "dialogs/about/AboutDialog.h"
#include "dialogs/about/SplashDialog.h"

#include "foundation/core/CommonRoutines.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// A program file in a folder of its own, optionally with a replacement picture.
class ProgramFolder {
public:
    QString program() const { return folder_.filePath(QStringLiteral("quivview")); }

    // The format is named outright because the suffix .spl tells QImage nothing about it. A failed
    // ASSERT_TRUE leaves just this helper, so the calling test would still run on.
    void putPicture(QSize size, const char* format = "BMP")
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(10, 200, 30));
        ASSERT_TRUE(picture.save(folder_.filePath(QStringLiteral("quivview.spl")), format));
    }

private:
    QTemporaryDir folder_;
};

TEST(SplashTest, BuiltInPictureAndVersion)
{
    ProgramFolder folder;
    SplashDialog splash(folder.program());
    splash.show();
    EXPECT_EQ(splash.size(), QSize(312, 134));
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("Harlune"));
    EXPECT_EQ(splash.versionLabels().lblversion->text(), GetAppVersion());
    EXPECT_EQ(splash.versionLabels().lblversionshadow->text(), GetAppVersion());
    EXPECT_EQ(splash.versionLabels().lblversion->pos(), QPoint(20, 55));
    // The shadow repeats the version text one pixel to the right of and below the label at 20, 55.
    EXPECT_EQ(splash.versionLabels().lblversionshadow->pos(), QPoint(21, 56));
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST(SplashTest, ReplacementPictureBesideTheProgramSizesBothWindows)
{
    ProgramFolder folder;
    folder.putPicture(QSize(400, 200));
    SplashDialog splash(folder.program());
    splash.show();
    EXPECT_EQ(splash.size(), QSize(400, 200));
    EXPECT_EQ(splash.ProgramIcon()->pixmap().toImage().pixelColor(5, 5), QColor(10, 200, 30));

    AboutDialog about(QString(), QString(), nullptr, folder.program());
    about.show();
    EXPECT_EQ(about.width(), 400);
    // The about window takes its width from the replacement, while its height is 181 with either
    // picture.
    EXPECT_EQ(about.height(), 181);
}

TEST(SplashTest, AnUnreadableReplacementLeavesTheBuiltInPicture)
{
    // The first case is a valid 50 by 50 picture in the wrong format, so a loader that accepted it
    // would show in the splash size. The second starts with the two letters of a bitmap's
    // signature but has no usable header after them.
    const struct {
        const char* name;
        std::function<void(ProgramFolder&)> prepare;
    } cases[] = {
        {"not a bitmap", [](ProgramFolder& f) { f.putPicture(QSize(50, 50), "PNG"); }},
        {"garbage", [](ProgramFolder& f) {
             QFile file(QFileInfo(f.program()).path() + QStringLiteral("/quivview.spl"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("BM not really a bitmap");
         }},
    };
    for (const auto& c : cases) {
        ProgramFolder folder;
        c.prepare(folder);
        SplashDialog splash(folder.program());
        splash.show();
        EXPECT_EQ(splash.size(), QSize(312, 134)) << c.name;
    }
}

TEST(AboutTest, LayoutLinksAndClose)
{
    ProgramFolder folder;
    AboutDialog about(QStringLiteral("https://example.org/"), QString(), nullptr, folder.program());
    about.show();
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Harlune"));
    EXPECT_EQ(about.size(), QSize(312, 181));
    EXPECT_EQ(about.versionLabels().lblversion->text(), GetAppVersion());
    EXPECT_TRUE(about.webAddressLabel()->isVisible());
    EXPECT_EQ(about.webAddressLabel()->text(), QStringLiteral("https://example.org/"));
    EXPECT_EQ(about.webAddressLabel()->y(), 141);
    EXPECT_GE(about.webAddressLabel()->x(), 44) << "at 44, or after its label when the font is wider";
    // The two address labels share a left edge even while the mail label is hidden.
    EXPECT_EQ(about.webAddressLabel()->x(), about.emailAddressLabel()->x());
    EXPECT_FALSE(about.emailAddressLabel()->isVisible()) << "no mail address is set";

    auto* close = about.findChild<QPushButton*>(QStringLiteral("btnClose"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->geometry(), QRect(236, 143, 69, 25));
    EXPECT_TRUE(close->isDefault());
    close->click();
    EXPECT_EQ(about.result(), 1);

    about.show();
    // QDialog by itself answers Escape with reject(), whose result is 0, so the 1 below depends on
    // the dialog's own handling.
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_EQ(about.result(), 1) << "Escape closes like the Close button";
}

} // namespace
} // namespace quiv
