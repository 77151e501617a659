// Scanning through scanimage: its output read, its argument lists, a stand-in scanimage on PATH and SANE's own test scanner.
#include "platform/SaneScanner.h"

#include "common/ScopedEnvironment.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

TEST(SaneScanner, TheDeviceListGivesNamesAndDescriptions)
{
    // The empty second line gives no device, so three lines make two entries. The third has
    // nothing but blanks after its tab, and its name then stands in for the description. The
    // colons inside the names do not split them; the tab does.
    const QByteArray output = "epson2:libusb:001:004\tEpson Perfection V39 flatbed scanner\n"
                              "\n"
                              "net:192.168.1.9:pixma\t  \n";
    const std::vector<ScannerDevice> devices = parseScannerList(output);
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].name, QStringLiteral("epson2:libusb:001:004"));
    EXPECT_EQ(devices[0].description, QStringLiteral("Epson Perfection V39 flatbed scanner"));
    EXPECT_EQ(devices[1].description, QStringLiteral("net:192.168.1.9:pixma"));
}

TEST(SaneScanner, ModesAndResolutionsAreReadFromTheOptionList)
{
    // A list of resolutions is taken as it stands, while a range becomes a row of fixed steps cut
    // to its bounds: 1..1200 gives 75 to 1200, and 100..600 drops 75 and 1200. A current value
    // between the steps is added in its sorted place, so 250 lands between 200 and 300.
    const struct {
        const char* name;
        QByteArray output;
        QStringList modes;
        // Empty when the brackets hold "inactive" instead of a mode; the modes themselves are
        // still listed in that case.
        QString defaultMode;
        QList<int> resolutions;
        // Stays 0 when there is no resolution line, and also for the range whose current value is
        // 0.000762939; that value is not added to the resolutions either.
        int defaultResolution;
    } cases[] = {
        {"list",
         "Options specific to device `epson2':\n  Scan Mode:\n    --mode Lineart|Gray|Color [Color]\n"
         "        Selects the scan mode.\n    --resolution 75|150|300|600dpi [150]\n",
         {"Lineart", "Gray", "Color"}, "Color", {75, 150, 300, 600}, 150},
        {"range with an odd current value",
         "    --mode Gray|Color [Gray]\n    --resolution 1..1200dpi (in steps of 1) [0.000762939]\n",
         {"Gray", "Color"}, "Gray", {75, 100, 150, 200, 300, 600, 1200}, 0},
        {"a mode with blanks, a current value outside the list",
         "    --mode 24bit Color|Black & White [24bit Color]\n    --resolution 100..600dpi [250]\n",
         {"24bit Color", "Black & White"}, "24bit Color", {100, 150, 200, 250, 300, 600}, 250},
        {"inactive options", "    --mode Gray|Color [inactive]\n", {"Gray", "Color"}, "", {}, 0},
        {"nothing offered", "scanimage: no such device\n", {}, "", {}, 0},
    };
    for (const auto& c : cases) {
        const ScannerCapabilities capabilities = parseScannerOptions(c.output);
        EXPECT_EQ(capabilities.modes, c.modes) << c.name;
        EXPECT_EQ(capabilities.defaultMode, c.defaultMode) << c.name;
        EXPECT_EQ(capabilities.resolutions, c.resolutions) << c.name;
        EXPECT_EQ(capabilities.defaultResolution, c.defaultResolution) << c.name;
    }
}

TEST(SaneScanner, AScanIsOneArgumentPerOptionAndLeavesOutWhatIsNotChosen)
{
    // The device name starts with a dash and holds blanks and a semicolon. Joined to its option by
    // an equals sign, it stays one argument and cannot be taken for an option of its own.
    EXPECT_EQ(scanArguments({QStringLiteral("-x; rm -rf ~"), QStringLiteral("Color"), 300}),
              QStringList({QStringLiteral("--device-name=-x; rm -rf ~"), QStringLiteral("--format=pnm"),
                           QStringLiteral("--mode=Color"), QStringLiteral("--resolution=300")}));
    // An empty mode and a resolution of 0 mean "not chosen", so neither option appears, not even
    // with an empty value.
    EXPECT_EQ(scanArguments({QStringLiteral("test:0"), QString(), 0}),
              QStringList({QStringLiteral("--device-name=test:0"), QStringLiteral("--format=pnm")}));
}

// A scanimage of the test's own on PATH: it records its arguments, one a line,
// and answers like the real one.
class FakeScanimage : public ::testing::Test {
protected:
    // Holds the script, its log and the scanned pages. Members are destroyed in reverse order, so
    // this folder outlives `environment`, whose PATH names it.
    QTemporaryDir bin;
    test::ScopedEnvironment environment;

    // Installs a shell script that first logs its arguments and then runs `body`, whose output and
    // exit status are what the caller of scanimage sees.
    void install(const QByteArray& body)
    {
        const QString program = bin.filePath(QStringLiteral("scanimage"));
        // The shell's printf repeats its format for each argument, which gives one line apiece.
        // The log is opened for appending, so several runs add up until a test removes it.
        test::writeScript(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + QFile::encodeName(log()) + "'\n" + body);
        // The folder goes in front of the old PATH, so the script is found before an installed
        // scanimage.
        environment.set("PATH", bin.path() + QStringLiteral(":") + qEnvironmentVariable("PATH"));
    }
    QString log() const { return bin.filePath(QStringLiteral("arguments.log")); }
    // Gives back the logged arguments of the runs since the log was last removed. An argument with
    // a line break would come back as two, and an empty one would be dropped along with the empty
    // piece after the last newline.
    QStringList arguments() const
    {
        return QString::fromLocal8Bit(test::readFile(log())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

TEST_F(FakeScanimage, TheListAndTheScanRunItWithTheirArgumentLists)
{
    // The first argument decides the answer: the device list option gets one device line, and a
    // scan, which starts with --device-name, falls through to the second branch. The doubled
    // backslashes leave the octal escapes to the shell's printf, which writes a picture of two
    // pixels, red and green.
    install("case \"$1\" in\n"
            "--formatted-device-list=*) printf 'fake:0\\tAcme Flatbed flatbed scanner\\n' ;;\n"
            "*) printf 'P6\\n2 1\\n255\\n\\377\\000\\000\\000\\377\\000' ;;\n"
            "esac\n");
    EXPECT_EQ(scanimageProgram(), bin.filePath(QStringLiteral("scanimage")));
    QString error;
    const auto devices = listScanners(&error);
    ASSERT_TRUE(devices) << error.toStdString();
    ASSERT_EQ(devices->size(), 1u);
    EXPECT_EQ(devices->front().name, QStringLiteral("fake:0"));
    // The whole log is compared, so a second run of the program for the same list would show up as
    // extra lines.
    EXPECT_EQ(arguments(), deviceListArguments());

    // Without this the scan's arguments would be appended to those of the list, and the comparison
    // below would fail.
    QFile::remove(log());
    const QString page = bin.filePath(QStringLiteral("page.pnm"));
    ASSERT_TRUE(scanToPnmFile({QStringLiteral("fake:0"), QStringLiteral("Gray"), 150}, page, &error));
    EXPECT_EQ(arguments(), scanArguments({QStringLiteral("fake:0"), QStringLiteral("Gray"), 150}));
    // The length is given because the pixels contain zero bytes, at which a plain C string would
    // end. The header takes 3 + 4 + 4 = 11 bytes and the two pixels 6, which makes 17.
    EXPECT_EQ(test::readFile(page), QByteArray("P6\n2 1\n255\n\xff\0\0\0\xff\0", 17));
}

TEST_F(FakeScanimage, AFailingScanGivesScanimagesOwnReason)
{
    // The script ignores its arguments, so the same failure also meets the device list call at the
    // end of the test.
    install("echo 'scanimage: open of device fake:9 failed: Invalid argument' >&2\nexit 1\n");
    QString error;
    EXPECT_FALSE(scanToPnmFile({QStringLiteral("fake:9"), QString(), 0}, bin.filePath(QStringLiteral("p.pnm")), &error));
    // The reason is the line from standard error without its newline.
    EXPECT_EQ(error, QStringLiteral("scanimage: open of device fake:9 failed: Invalid argument"));
    EXPECT_FALSE(listScanners(&error));
}

TEST(SaneScanner, WithoutScanimageNothingRuns)
{
    QTemporaryDir empty;
    test::ScopedEnvironment environment;
    // PATH is replaced here, not extended, so a scanimage installed on the machine cannot be
    // found.
    environment.set("PATH", empty.path());
    EXPECT_TRUE(scanimageProgram().isEmpty());
    QString error;
    EXPECT_FALSE(listScanners(&error));
    EXPECT_FALSE(error.isEmpty());
}

// SANE's own virtual scanner, where SANE is installed.
TEST(SaneScanner, TheTestBackEndScansAPage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("scanimage")).isEmpty())
        GTEST_SKIP() << "scanimage is not installed";
    QTemporaryDir config;
    // SANE reads the back ends to load from dll.conf. With `test` as the sole entry, real scanners
    // are not searched for and cannot change the result.
    test::writeFile(config.filePath(QStringLiteral("dll.conf")), "test\n");
    test::ScopedEnvironment environment;
    environment.set("SANE_CONFIG_DIR", config.path());
    QString error;
    const auto devices = listScanners(&error);
    ASSERT_TRUE(devices) << error.toStdString();
    const bool found = std::any_of(devices->begin(), devices->end(),
                                   [](const ScannerDevice& device) { return device.name == QLatin1String("test:0"); });
    // A failed listing is an error above, but a list without test:0 just means that the back end
    // is absent, so the test is skipped.
    if (!found)
        GTEST_SKIP() << "SANE's test back end is not installed";
    const ScannerCapabilities capabilities = scannerCapabilities(QStringLiteral("test:0"));
    EXPECT_TRUE(capabilities.modes.contains(QStringLiteral("Color")));
    EXPECT_TRUE(capabilities.resolutions.contains(75));
    const QString page = config.filePath(QStringLiteral("page.pnm"));
    ASSERT_TRUE(scanToPnmFile({QStringLiteral("test:0"), QStringLiteral("Color"), 75}, page, &error))
        << error.toStdString();
    // P6 marks a binary colour picture; a grey one would start with P5, so this also shows that
    // the mode reached the scanner.
    EXPECT_TRUE(test::readFile(page).startsWith("P6\n"));
}

} // namespace
} // namespace quiv
