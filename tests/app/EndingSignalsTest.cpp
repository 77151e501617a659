// The program ended by the system's signals: everything a close writes is written, and temporary folders do not pile up.
#include "common/TestSupport.h"
#include "foundation/core/CommonRoutines.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace quiv {
namespace {

// Upper limit of each wait in milliseconds, one minute. The waits end as soon as their condition
// holds, so a quick run does not pay for it.
constexpr int kStartMs = 60000;

// Fresh folders for one run of the real program, as a new user has them.
class ViewerRun {
public:
    ViewerRun()
    {
        for (const char* folder : {"home/Pictures", "config/Tovane", "data", "cache", "runtime", "tmp"})
            QDir().mkpath(path(QLatin1String(folder)));
        // The XDG rules ask for a runtime folder that its user alone can reach, while mkpath
        // leaves the mode to the umask.
        QFile::setPermissions(path(QStringLiteral("runtime")), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                 | QFileDevice::ExeOwner);
        // A start after the first one of this version asks nothing.
        test::writeFile(settingsFile(), (QStringLiteral("[SOFTWARE\\Tovane\\Quiv Viewer]\n\"Version\"=\"Quiv Viewer ")
                                         + GetAppVersion() + QStringLiteral("\"\n"))
                                            .toUtf8());
    }

    QString path(const QString& relative) const { return root_.path() + u'/' + relative; }
    QString settingsFile() const { return path(QStringLiteral("config/Tovane/HKEY_CURRENT_USER.reg")); }
    // The constructor makes data/ but not the folders below it, so a file found here was written
    // by the program.
    QString dataFile(const char* name) const
    {
        return path(QStringLiteral("data/Tovane/Quiv Viewer/")) + QLatin1String(name);
    }
    QStringList temporaryFolders() const
    {
        return QDir(path(QStringLiteral("tmp"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    void start(QProcess& viewer) const
    {
        // Starts from the test's own environment and redirects the home, XDG and temporary
        // folders, so that the child does not work in the real ones.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QUIV_CONFIG_DIR"));
        environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("TMPDIR"), path(QStringLiteral("tmp")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        viewer.setProcessEnvironment(environment);
        // The child's error output appears in the test's own, which helps when a start fails.
        viewer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        viewer.start(QStringLiteral(QUIV_BIN_DIR "/quivview"), {});
    }

    // The program listens for a second start once its window is made, its
    // signal handling is in place and its temporary folder exists.
    bool waitUntilRunning() const
    {
        return QTest::qWaitFor([this] { return QFileInfo::exists(path(QStringLiteral("runtime/quivview-instance"))); },
                               kStartMs);
    }

private:
    // Deletes the whole tree when the run goes out of scope. The tests declare their QProcess
    // after the run, so the process is destroyed first.
    QTemporaryDir root_;
};

// A folder an earlier run left: its owner mark, unlocked, and a file.
void makeLeftFolder(const QString& folder)
{
    // The file beside the mark makes the folder non-empty, so removing it takes a recursive
    // delete.
    QDir().mkpath(folder);
    test::writeFile(folder + QStringLiteral("/.owner"), "");
    test::writeFile(folder + QStringLiteral("/mail copy.jpg"), "left behind");
}

bool isRealProgramBuilt()
{
    return QFileInfo(QStringLiteral(QUIV_BIN_DIR "/quivview")).isExecutable();
}

TEST(EndingSignalsTest, EachEndingSignalSavesTheSettingsAndListsAndRemovesTheTemporaryFolder)
{
    if (!isRealProgramBuilt())
        GTEST_SKIP() << "the program is not built";
    // Each signal gets a new tree and a new process, so nothing saved for one signal can satisfy
    // the checks for the next.
    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        ViewerRun run;
        QProcess viewer;
        run.start(viewer);
        ASSERT_TRUE(viewer.waitForStarted(kStartMs)) << signalNumber;
        ASSERT_TRUE(run.waitUntilRunning()) << signalNumber;
        // Without this check the empty list expected at the end would also pass if the program had
        // never made a folder.
        ASSERT_EQ(run.temporaryFolders().size(), 1) << "the run's own folder";
        // Sent only after waitUntilRunning: before its handling is in place, the signal's default
        // action would kill the program with nothing saved.
        ASSERT_EQ(::kill(static_cast<pid_t>(viewer.processId()), signalNumber), 0);
        ASSERT_TRUE(viewer.waitForFinished(kStartMs)) << signalNumber;
        // A process killed by the signal itself would be reported as CrashExit, so this shows that
        // the program ended on its own terms.
        EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit) << signalNumber;
        EXPECT_EQ(viewer.exitCode(), 0) << signalNumber;

        const QByteArray settings = test::readFile(run.settingsFile());
        for (const char* written : {"\"FRWidth\"=", "\"Options\"=", "\"LastDir\"=", "[SOFTWARE\\Tovane\\Quiv Viewer\\Toolbars]"})
            EXPECT_TRUE(settings.contains(written)) << signalNumber << " " << written;
        // Both lists hold one line: the pictures folder with its closing slash and a CRLF.
        const QByteArray pictures = (run.path(QStringLiteral("home/Pictures/")) + QStringLiteral("\r\n")).toUtf8();
        EXPECT_EQ(test::readFile(run.dataFile("favdir.txt")), pictures) << signalNumber;
        EXPECT_EQ(test::readFile(run.dataFile("recent.dat")), pictures) << signalNumber;
        EXPECT_EQ(run.temporaryFolders(), QStringList()) << signalNumber;
    }
}

TEST(EndingSignalsTest, AStartRemovesOnlyTheTemporaryFoldersNoLiveRunOfTheUserHolds)
{
    if (!isRealProgramBuilt())
        GTEST_SKIP() << "the program is not built";
    ViewerRun run;
    const QString tmp = run.path(QStringLiteral("tmp/"));
    makeLeftFolder(tmp + QStringLiteral("quivview-Left01"));
    makeLeftFolder(tmp + QStringLiteral("quivview-Live01"));
    // The lock belongs to this open descriptor. It has to stay open until the program has ended,
    // since closing it would make the folder look left behind.
    const int held = ::open(QFile::encodeName(tmp + QStringLiteral("quivview-Live01/.owner")).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0) << "as a live run holds it";
    // Old001 and New001 both lack an owner mark and differ in age alone: the one two days old must
    // go, the new one must stay.
    QDir().mkpath(tmp + QStringLiteral("quivview-Old001"));
    const time_t twoDaysAgo = std::time(nullptr) - 2 * 24 * 60 * 60;
    const struct utimbuf old {twoDaysAgo, twoDaysAgo};
    // The time is set last, because making anything inside the folder would bring its modification
    // time back to now.
    ASSERT_EQ(::utime(QFile::encodeName(tmp + QStringLiteral("quivview-Old001")).constData(), &old), 0);
    QDir().mkpath(tmp + QStringLiteral("quivview-New001"));
    QDir().mkpath(tmp + QStringLiteral("quivview-tooLongName"));
    QStringList kept{QStringLiteral("quivview-Live01"), QStringLiteral("quivview-New001"),
                     QStringLiteral("quivview-tooLongName")};
    // Giving files to another user takes root, so the case of a foreign folder is added only then.
    if (::geteuid() == 0) {
        makeLeftFolder(tmp + QStringLiteral("quivview-Other1"));
        for (const char* owned : {"quivview-Other1", "quivview-Other1/.owner", "quivview-Other1/mail copy.jpg"})
            ASSERT_EQ(::lchown(QFile::encodeName(tmp + QLatin1String(owned)).constData(), 65534, 65534), 0);
        kept.append(QStringLiteral("quivview-Other1"));
    }
    // temporaryFolders() returns its names sorted, and the lists are compared in order.
    kept.sort();

    QProcess viewer;
    run.start(viewer);
    ASSERT_TRUE(viewer.waitForStarted(kStartMs));
    ASSERT_TRUE(run.waitUntilRunning());
    // The extra one is the running program's own folder. Without root, three kept folders make
    // four. The wait allows for a clean-up that goes on after the program starts to listen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return run.temporaryFolders().size() == kept.size() + 1; }, kStartMs))
        << run.temporaryFolders().join(u' ').toStdString();
    ::kill(static_cast<pid_t>(viewer.processId()), SIGTERM);
    ASSERT_TRUE(viewer.waitForFinished(kStartMs));
    ::close(held);
    // The program's own folder is gone again after its end, which leaves exactly the kept ones.
    EXPECT_EQ(run.temporaryFolders(), kept);
    EXPECT_EQ(test::readFile(tmp + QStringLiteral("quivview-Live01/mail copy.jpg")), QByteArray("left behind"));
}

} // namespace
} // namespace quiv
