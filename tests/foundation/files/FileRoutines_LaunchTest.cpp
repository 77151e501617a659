/*
 * Checks how addresses, files and programs are launched without opening anything on the real
 * desktop. UrlRecorder registers itself with QDesktopServices for five URL schemes and collects
 * what would have been opened, while scripted prompts catch the warnings. Starting programs is
 * tested for real with /bin/sh, whose output file or exit code shows what it received.
 */
#include "foundation/files/FileRoutines.h"

#include "common/TestSupport.h"
#include "platform/Prompts.h"

#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// Stands in for the desktop: records what would have been opened.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    UrlRecorder()
    {
        for (const char* scheme : {"http", "https", "ftp", "mailto", "file"})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlRecorder() override
    {
        // The handlers point at this object, so they must go before it does; otherwise a later
        // openUrl would call a destroyed receiver.
        for (const char* scheme : {"http", "https", "ftp", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

class Launching : public ::testing::Test {
protected:
    UrlRecorder desktop;
    ScopedScriptedPrompts scripted;
    QTemporaryDir dir;
};

TEST_F(Launching, OpenUrlTakesWebAndMailAddressesOnly)
{
    const struct {
        const char* address;
        const char* opened;
    } accepted[] = {{"https://example.com/download?x=1", "https://example.com/download?x=1"},
                    {"www.example.com", "http://www.example.com"},
                    {"someone@example.com", "mailto:someone@example.com"},
                    {"mailto:someone@example.com", "mailto:someone@example.com"}};
    for (const auto& c : accepted) {
        desktop.opened.clear();
        OpenURL(c.address);
        ASSERT_EQ(desktop.opened.size(), 1) << c.address;
        EXPECT_EQ(desktop.opened[0].toString(), c.opened);
    }
    EXPECT_TRUE(scripted.script().asked().empty());

    desktop.opened.clear();
    // The file address is refused although the recorder handles that scheme, so an empty list
    // means OpenURL itself held it back. Each refusal shows one warning.
    for (const char* refused : {"file:///etc/passwd", "", "javascript:alert(1)"})
        OpenURL(refused);
    EXPECT_TRUE(desktop.opened.isEmpty());
    ASSERT_EQ(scripted.script().asked().size(), 3u);
    EXPECT_EQ(scripted.script().asked()[0].text, "Error encountered launching your web browser");
    EXPECT_EQ(scripted.script().asked()[0].icon, PromptIcon::Warning);
}

TEST_F(Launching, OpenWithoutParametersHandsTheFileToTheDesktopAndNeverRunsIt)
{
    const QString script = dir.filePath("looks-like-a-picture.jpg");
    // The file has a picture's name but runs as a script; if it were executed, it would leave a
    // .ran file beside itself.
    test::writeScript(script, "#!/bin/sh\ntouch \"$0.ran\"\n");
    ShellExecuteVerb(script, {}, ShellVerb::Open);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(script));
    EXPECT_FALSE(QFileInfo::exists(script + ".ran"));

    ShellExecuteVerb(script, {}, ShellVerb::Explore);
    ASSERT_EQ(desktop.opened.size(), 2);
    // Explore opens the folder that holds the file, not the file.
    EXPECT_EQ(desktop.opened[1], QUrl::fromLocalFile(dir.path()));
}

TEST_F(Launching, OpenWithParametersStartsTheProgramWithThem)
{
    const QString out = dir.filePath("out; 1.txt");
    // The shell takes sh as $0, the text as $1 and the file as $2. Both values contain blanks and
    // semicolons and must arrive unsplit.
    ShellExecuteVerb("/bin/sh", {"-c", "printf '%s' \"$1\" > \"$2\"", "sh", "a b;c", out}, ShellVerb::Open);
    const QDeadlineTimer deadline(10000);
    // The program runs on its own, so the test polls for up to ten seconds. The size is 0 while
    // the file is missing or still empty, and a new QFileInfo each time avoids a cached answer.
    while (!QFileInfo(out).size() && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_EQ(test::readFile(out), "a b;c");
}

TEST_F(Launching, FailuresRaiseOrGiveFalse)
{
    EXPECT_THROW(ShellExecuteVerb(dir.filePath("missing.jpg"), {}, ShellVerb::Open), OperationError);
    EXPECT_THROW(ShellExecuteVerb("", {}, ShellVerb::Open), OperationError);
    EXPECT_FALSE(TryShellOpen("/nonexistent/program", {"x"}));
    EXPECT_FALSE(TryShellExecuteVerb(dir.path(), {}, ShellVerb::Print));
    // With an empty program name, the parameter itself is opened, here the folder.
    EXPECT_TRUE(TryShellOpen("", {dir.path()}));
    EXPECT_TRUE(desktop.opened.contains(QUrl::fromLocalFile(dir.path())));
}

TEST_F(Launching, RunAndWaitGivesTheExitCode)
{
    EXPECT_EQ(RunAndWait("/bin/sh", {"-c", "exit 7"}), 7);
    // A program that cannot be started gives -1 and no exception.
    EXPECT_EQ(RunAndWait("/nonexistent/program", {}), -1);
}

} // namespace
} // namespace quiv

#include "FileRoutines_LaunchTest.moc"
