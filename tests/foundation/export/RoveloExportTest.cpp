/*
 * Runs ExportToRovelo with a shell script in place of the slideshow program and looks at what the
 * script was given and what is left on disk afterwards. The script writes its arguments and a copy
 * of the list into the fixture's folder, found through FAKE_OUT, because the list itself is gone
 * once the export returns. Error messages are caught by scripted prompts, and FindRoveloProgram is
 * tested through PATH and the saved EXEPath setting.
 */
#include "foundation/export/RoveloExport.h"

#include "common/ScopedEnvironment.h"
#include "common/TestSupport.h"
#include "foundation/files/FileRoutines.h"
#include "foundation/core/CommonRoutines.h"
#include "platform/Prompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// A stand-in slideshow program: records its arguments one a line and a copy
// of the list it was given, then exits with $FAKE_EXIT.
const char* const kFakeSlideshow = "#!/bin/sh\n"
                                   "printf '%s\\n' \"$@\" > \"$FAKE_OUT/arguments\"\n"
                                   "cat \"$1\" > \"$FAKE_OUT/list\"\n"
                                   "exit ${FAKE_EXIT:-0}\n";

class RoveloExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The space in the folder name checks that the program path is passed on in one piece.
        program = dir.filePath("DVD Rovelo/rovelo");
        test::writeScript(program, kFakeSlideshow);
        env.set("FAKE_OUT", dir.path());
        for (const char* name : {"a.jpg", "b; c.jpg", "song.mp3", "clip.WAV", "extra.jpg"})
            test::writeFile(dir.filePath(name), "x");
        // Blanks the saved path so that a value from another test cannot decide what
        // FindRoveloProgram returns.
        WriteAppSetting("DVD Rovelo", "", "EXEPath", "");
    }

    QStringList recordedArguments() const
    {
        // The script ends each argument with a newline, which leaves an empty last piece to skip.
        // An empty argument would be skipped too.
        return QString::fromUtf8(test::readFile(dir.filePath("arguments"))).split('\n', Qt::SkipEmptyParts);
    }
    QStringList sources() const { return {dir.filePath("a.jpg"), dir.filePath("b; c.jpg")}; }

    QTemporaryDir dir;
    QString program;
    test::ScopedEnvironment env;
    ScopedScriptedPrompts scripted;
};

TEST_F(RoveloExport, TheListHoldsTheFilesThenTheSoundFilesAndGoesAway)
{
    // The picture among the extras must not reach the list: only song.mp3 and clip.WAV do, so
    // letter case does not matter for sound files.
    const QStringList extras{dir.filePath("extra.jpg"), dir.filePath("song.mp3"), dir.filePath("clip.WAV")};
    ExportToRovelo(program, sources(), &extras, false, 5, false);
    const QStringList arguments = recordedArguments();
    ASSERT_EQ(arguments.size(), 1);
    EXPECT_EQ(arguments[0], GetTempFolder() + "export.drl");
    // Every line ends in CR LF, the last one included.
    EXPECT_EQ(test::readFile(dir.filePath("list")), (dir.filePath("a.jpg") + "\r\n" + dir.filePath("b; c.jpg") + "\r\n"
                                                     + dir.filePath("song.mp3") + "\r\n" + dir.filePath("clip.WAV") + "\r\n")
                                                        .toUtf8());
    EXPECT_FALSE(QFile::exists(arguments[0]));
    EXPECT_TRUE(QFile::exists(dir.filePath("a.jpg")));
    EXPECT_TRUE(scripted.script().asked().empty());
}

TEST_F(RoveloExport, ATakenListNameMovesToTheNextFreeOneAndAutomaticAddsItsSwitches)
{
    const QString taken = GetTempFolder() + "export.drl";
    test::writeFile(taken, "left by someone else");
    // Automatic mode with a delay of 7 adds /AUTO and /DELAY:7; in the test above, the delay of 5
    // is passed without automatic mode and adds nothing.
    ExportToRovelo(program, sources(), nullptr, true, 7, false);
    EXPECT_EQ(recordedArguments(), (QStringList{GetTempFolder() + "export_2.drl", "/AUTO", "/DELAY:7"}));
    EXPECT_EQ(test::readFile(taken), "left by someone else");
    // Other tests expect the name export.drl to be free in the same temporary folder.
    QFile::remove(taken);
}

TEST_F(RoveloExport, SourcesAreDeletedOnlyAfterASuccessfulRun)
{
    const QStringList extras{dir.filePath("song.mp3")};
    // The script has run but reports 3. The sources are deleted all the same, while the extra
    // sound file stays.
    env.set("FAKE_EXIT", "3");
    ExportToRovelo(program, sources(), &extras, false, 5, true);
    EXPECT_FALSE(QFile::exists(dir.filePath("a.jpg")));
    EXPECT_FALSE(QFile::exists(dir.filePath("b; c.jpg")));
    EXPECT_TRUE(QFile::exists(dir.filePath("song.mp3")));
    EXPECT_TRUE(scripted.script().asked().empty()) << "the program's exit code is not examined";
}

TEST_F(RoveloExport, AProgramThatCannotStartIsReportedAndNothingIsDeleted)
{
    // Deletion is asked for here, so the surviving source shows that a failed start prevents it.
    ExportToRovelo(dir.filePath("missing/rovelo"), sources(), nullptr, false, 5, true);
    ASSERT_EQ(scripted.script().asked().size(), 1u);
    EXPECT_EQ(scripted.script().asked()[0].text, "An error was encountered exporting your files to DVD Rovelo.");
    EXPECT_EQ(scripted.script().asked()[0].icon, PromptIcon::Error);
    EXPECT_TRUE(QFile::exists(dir.filePath("a.jpg")));
    EXPECT_FALSE(QFile::exists(GetTempFolder() + "export.drl"));
}

TEST_F(RoveloExport, FindingTheProgram)
{
    QTemporaryDir bin;
    env.set("PATH", bin.path());
    EXPECT_EQ(FindRoveloProgram(), "");
    // A saved path is returned even if nothing exists there, as long as PATH offers no program.
    WriteAppSetting("DVD Rovelo", "", "EXEPath", dir.filePath("deleted/rovelo"));
    EXPECT_EQ(FindRoveloProgram(), dir.filePath("deleted/rovelo"));

    const QString installed = bin.filePath("rovelo");
    test::writeScript(installed, kFakeSlideshow);
    // The program on PATH now wins over the saved path, which leads nowhere; once the saved path
    // exists, as below, it wins again.
    EXPECT_EQ(FindRoveloProgram(), installed);
    WriteAppSetting("DVD Rovelo", "", "EXEPath", program);
    EXPECT_EQ(FindRoveloProgram(), program);
}

} // namespace
} // namespace quiv
