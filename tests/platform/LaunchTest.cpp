/*
 * Starts real programs, mostly /bin/sh, and checks how exit codes, captured output and failures to
 * start come back to the caller.
 */
#include "platform/Launch.h"

#include "common/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

TEST(Launch, RunAndWaitGivesTheExitCodeOrMinusOneWhenNothingStarts)
{
    EXPECT_EQ(runProgramAndWait("/bin/sh", {"-c", "exit 3"}), 3);
    EXPECT_EQ(runProgramAndWait("/nonexistent/program", {}), -1);
}

TEST(Launch, ArgumentsReachTheProgramVerbatimWithoutAShell)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("out.txt");
    const QString tricky = "a; rm -rf x $(echo y) \"q\" 'z'";
    // The argument after the script text becomes $0, so tricky arrives as $1 and the output path
    // as $2. If the arguments were joined into one command line and parsed again, the quotes and
    // the $( ) would not reach the file unchanged.
    ASSERT_EQ(runProgramAndWait("/bin/sh", {"-c", "printf '%s' \"$1\" > \"$2\"", "sh", tricky, out}), 0);
    EXPECT_EQ(QString::fromUtf8(test::readFile(out)), tricky);
}

TEST(Launch, QuietRunsReportSuccessOutputAndFailure)
{
    QByteArray output;
    EXPECT_TRUE(runProgramQuietly("/bin/sh", {"-c", "echo hello"}, 10000, &output));
    EXPECT_EQ(output, "hello\n");
    EXPECT_FALSE(runProgramQuietly("/bin/sh", {"-c", "exit 1"}, 10000));
    EXPECT_FALSE(runProgramQuietly("/nonexistent/program", {}, 10000));
}

TEST(Launch, AProgramThatCannotStartIsReported)
{
    QString error;
    EXPECT_FALSE(startProgram("/nonexistent/program", {"x"}, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace quiv
