/*
 * Checks a registry-like store that keeps each root in a text file of its own: its lookup rules,
 * file format, tolerance of damage, batches, caching and use by several processes. The fixture
 * points the store at a private configuration folder, and tests go through the static
 * RegistryStore functions, often comparing the raw bytes of the file as well. Writes made while a
 * RegistryWriteBatch is open reach the file only when the outermost batch commits. The test with
 * several processes starts this same program again, with environment variables telling each copy
 * to act as a writer.
 */
#include "platform/RegistryStore.h"

#include "common/ScopedConfigFolder.h"
#include "common/TestSupport.h"
#include "platform/FileText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace quiv {
namespace {

using test::readFile;
using test::writeFile;

const QString settingsKey = QStringLiteral("SOFTWARE\\Tovane\\Quiv Viewer");

class RegistryStoreTest : public testing::Test {
protected:
    QString storeFile(RegistryRoot root = HKEY_CURRENT_USER) const { return RegistryStore::filePath(root); }
    // Turns an absent value into a visible marker, so that it cannot be confused with a stored
    // empty string, which is a legal value.
    QString read(const QString& key, const QString& name) const
    {
        return RegistryStore::readString(HKEY_CURRENT_USER, key, name).value_or(QStringLiteral("<missing>"));
    }

    // Redirects the store for the length of one test, so tests share no values and do not touch
    // the user's own settings.
    test::ScopedConfigFolder config;
};

TEST_F(RegistryStoreTest, OnlyAFileWithoutOneReadableLineIsSetAside)
{
    // A file is set aside only if nothing in it can be understood. A lone comment, blank lines, or
    // a single good value among noise are enough for it to stay where it is.
    const struct {
        const char* name;
        QByteArray bytes;
        bool setAside;
    } cases[] = {
        {"other data", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe garbage\n{\"json\": 1}\n"), true},
        {"a store emptied by its writes", QByteArray("; HKEY_CURRENT_USER\n"), false},
        {"blank", QByteArray("\n\n"), false},
        {"one readable value among damage", QByteArray("noise\n[SOFTWARE]\n\"A\"=\"1\"\n\x01\x02\n"), false},
    };
    for (const auto& c : cases) {
        writeFile(storeFile(), c.bytes);
        // Returns the path under which the file was kept, or an empty string when nothing was
        // moved.
        const QString kept = RegistryStore::setAsideUnreadable(HKEY_CURRENT_USER);
        EXPECT_EQ(!kept.isEmpty(), c.setAside) << c.name;
        if (kept.isEmpty()) {
            // A file that stays must also keep its bytes: the check itself rewrites nothing.
            EXPECT_EQ(readFile(storeFile()), c.bytes) << c.name;
            continue;
        }
        EXPECT_FALSE(QFileInfo::exists(storeFile())) << c.name;
        EXPECT_EQ(readFile(kept), c.bytes) << c.name;
        EXPECT_TRUE(QFileInfo(kept).fileName().startsWith(QStringLiteral("HKEY_CURRENT_USER.unreadable-"))) << c.name;
        EXPECT_EQ(QFileInfo(kept).path(), RegistryStore::folder()) << c.name;
        // Creates a new store file under the usual name. The kept file must not be touched by
        // that, since it is the only copy of the unreadable data.
        RegistryStore::writeString(HKEY_CURRENT_USER, settingsKey, "Version", "new");
        EXPECT_EQ(readFile(kept), c.bytes) << "the next write leaves the kept file alone";
    }
    EXPECT_TRUE(RegistryStore::setAsideUnreadable(HKEY_LOCAL_MACHINE).isEmpty()) << "a missing file";
}

TEST_F(RegistryStoreTest, NamesCompareWithoutCaseAndKeepTheirFirstSpelling)
{
    RegistryStore::writeString(HKEY_CURRENT_USER, settingsKey, "FRMLayout", "1");
    // Differs from the line above in the case of key and value name and in a trailing backslash,
    // yet means the same value. The data becomes "2", while the listed names remain "Quiv Viewer"
    // and "FRMLayout" as first written.
    RegistryStore::writeString(HKEY_CURRENT_USER, "software\\TOVANE\\quiv viewer\\", "frmlayout", "2");

    EXPECT_EQ(read("Software\\Tovane\\QUIV VIEWER", "FrmLayout"), "2");
    EXPECT_EQ(RegistryStore::subKeyNames(HKEY_CURRENT_USER, "software\\tovane"), QStringList{"Quiv Viewer"});
    EXPECT_EQ(RegistryStore::valueNames(HKEY_CURRENT_USER, settingsKey), QStringList{"FRMLayout"});
    // An empty key stands for the root, so this lists the top-level keys.
    EXPECT_EQ(RegistryStore::subKeyNames(HKEY_CURRENT_USER, {}), QStringList{"SOFTWARE"});
}

// The texts contain what the file format itself uses: quotes, backslashes, brackets, semicolons,
// "@", line breaks and control characters. Each serves both as a value name and as data, so both
// sides of the line must be escaped and read back alike.
TEST_F(RegistryStoreTest, EveryTextSurvivesTheFile)
{
    const QString cases[] = {
        "",
        "plain",
        "C:\\Program Files\\Quiv Viewer\\",
        "\"quoted\" = \"x\"",
        "line one\nline two\r\n",
        "tab\there",
        QString("nul") + QChar(0) + QChar(1) + QChar(0x1f) + QChar(0x7f),
        "[not a key]",
        "; not a comment",
        "@",
        "\\x41 \\n",
        QString::fromUtf8("Ünïcödé ✓ 日本"),
        "  leading and trailing blanks  ",
    };
    int index = 0;
    for (const QString& text : cases) {
        // The brackets in the key name test the header line, where a parser that stopped at the
        // first closing bracket would cut the name short.
        const QString key = settingsKey + QStringLiteral("\\case %1 [x]").arg(index++);
        RegistryStore::writeString(HKEY_CURRENT_USER, key, text, text);
        // An empty name addresses the key's default value. For the empty text both writes
        // therefore go to the same value.
        RegistryStore::writeString(HKEY_CURRENT_USER, key, {}, text);
    }
    index = 0;
    // Reading starts after all cases are written, so a text that damaged the entries of another
    // case would be caught too.
    for (const QString& text : cases) {
        const QString key = settingsKey + QStringLiteral("\\case %1 [x]").arg(index++);
        EXPECT_EQ(read(key, text), text) << index;
        EXPECT_EQ(read(key, {}), text) << index;
    }
}

TEST_F(RegistryStoreTest, FolderNamesThatAreNotUtf8ComeBackByteForByte)
{
    // The byte E9 alone is not valid UTF-8; textFromFileBytes carries it as the lone surrogate
    // U+DCE9. The store must turn it back into the single byte in the file, where an ordinary
    // UTF-8 conversion would put a replacement character and lose the folder's name.
    const QString stray = textFromFileBytes("/tmp/caf\xe9-latin1/");
    RegistryStore::writeString(HKEY_CURRENT_USER, settingsKey, "LastDir", stray);
    EXPECT_TRUE(readFile(storeFile()).contains("\"LastDir\"=\"/tmp/caf\xe9-latin1/\""));
    EXPECT_EQ(read(settingsKey, "LastDir"), stray);
}

TEST_F(RegistryStoreTest, KeysAreCreatedAndDeletedWithAllTheirSubKeys)
{
    // Creating the deepest key brings its parents into being as well, so the delete below starts
    // from a whole branch.
    RegistryStore::createKey(HKEY_CLASSES_ROOT, "Kolvo.Autoplay\\shell\\open\\command");
    RegistryStore::writeString(HKEY_CLASSES_ROOT, "Kolvo.Autoplay\\DefaultIcon", {}, "icon");
    RegistryStore::writeString(HKEY_CLASSES_ROOT, ".jpg", {}, "QuivJPEG");
    EXPECT_TRUE(RegistryStore::keyExists(HKEY_CLASSES_ROOT, "kolvo.autoplay\\SHELL\\open\\command"));
    EXPECT_FALSE(RegistryStore::keyExists(HKEY_CURRENT_USER, "Kolvo.Autoplay"));

    RegistryStore::deleteKey(HKEY_CLASSES_ROOT, "KOLVO.AUTOPLAY");
    EXPECT_FALSE(RegistryStore::keyExists(HKEY_CLASSES_ROOT, "Kolvo.Autoplay\\shell\\open\\command"));
    EXPECT_FALSE(RegistryStore::keyExists(HKEY_CLASSES_ROOT, "Kolvo.Autoplay"));
    EXPECT_EQ(RegistryStore::readString(HKEY_CLASSES_ROOT, ".JPG", {}), "QuivJPEG");

    // Deleting a key that does not exist is no error; an exception here would fail the test.
    RegistryStore::deleteKey(HKEY_CLASSES_ROOT, "Missing\\Key");
    // Removing the only value of a key leaves the key itself in place, now empty.
    RegistryStore::deleteValue(HKEY_CLASSES_ROOT, ".jpg", {});
    EXPECT_TRUE(RegistryStore::keyExists(HKEY_CLASSES_ROOT, ".jpg"));
    EXPECT_FALSE(RegistryStore::valueExists(HKEY_CLASSES_ROOT, ".jpg", {}));
}

TEST_F(RegistryStoreTest, EachRootHasItsOwnPrivateFile)
{
    RegistryStore::writeString(HKEY_LOCAL_MACHINE, "SOFTWARE\\x", "v", "machine");
    RegistryStore::writeString(HKEY_CURRENT_USER, "SOFTWARE\\x", "v", "user");

    EXPECT_EQ(RegistryStore::folder(), config.path());
    EXPECT_EQ(storeFile(HKEY_LOCAL_MACHINE), config.filePath("HKEY_LOCAL_MACHINE.reg"));
    EXPECT_EQ(RegistryStore::readString(HKEY_LOCAL_MACHINE, "SOFTWARE\\x", "v"), "machine");
    // Asking for the path of a root's file does not create it, and neither do writes to other
    // roots.
    EXPECT_FALSE(QFileInfo::exists(storeFile(HKEY_CLASSES_ROOT)));
    // Qt reports owner, user, group and other permissions in separate hex digits. The mask 0x7077
    // drops the user digit, which describes the current user's own access, and keeps the rest. The
    // file must come out as 0x6000 and the folder as 0x7000, with no bit for group or others.
    EXPECT_EQ(QFileInfo(storeFile()).permissions() & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(QFileInfo(config.path()).permissions() & 0x7077,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Works without the fixture, because it sets the deciding variables itself. An empty override
// counts as not given, and a relative XDG_CONFIG_HOME is ignored in favour of .config in the home
// folder. Only the override is used as it stands; the other two get "/Tovane" appended.
TEST(RegistryStoreFolder, ComesFromTheOverrideThenXdgConfigHomeThenHome)
{
    const QByteArray savedXdg = qgetenv("XDG_CONFIG_HOME");
    struct Case {
        const char* override;
        const char* xdg;
        QString expected;
    } cases[] = {
        {"/tmp/override", "/tmp/xdg", "/tmp/override"},
        {"", "/tmp/xdg", "/tmp/xdg/Tovane"},
        {"", "relative/xdg", QDir::homePath() + "/.config/Tovane"},
        {"", "", QDir::homePath() + "/.config/Tovane"},
    };
    for (const Case& c : cases) {
        qputenv("QUIV_CONFIG_DIR", c.override);
        qputenv("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(RegistryStore::folder(), c.expected) << c.override << " " << c.xdg;
    }
    // Environment variables outlive a test within the process, so both are put back for the tests
    // that run later.
    qunsetenv("QUIV_CONFIG_DIR");
    qputenv("XDG_CONFIG_HOME", savedXdg);
}

TEST_F(RegistryStoreTest, HandEditedOrDamagedLinesAreSkippedAndTheRestIsKept)
{
    // Mixes good lines with damaged ones, and CRLF with LF line ends, behind a byte order mark.
    // The binary line is built with an explicit length because it begins with a zero byte, at
    // which a plain conversion would stop. The last line has no line end and must still be read.
    const QByteArray damaged = QByteArray("\xEF\xBB\xBF; edited by hand\r\n")
                               + "\"root value\"=\"at the root\"\r\n"
                               + "[SOFTWARE\\Tovane\\Quiv Viewer]\r\n"
                               + "\"Good\"=\"1\"\r\n"
                               + "\"Unterminated=\"2\n"
                               + "\"BadEscape\"=\"\\q\"\n"
                               + "\"Trailing\"=\"3\" junk\n"
                               + "NoQuotes=4\n"
                               + "\"Binary\"=hex:01,02\n"
                               + QByteArray("\x00\xff\xfe garbage \x01", 14) + "\n"
                               + "   \"Indented\" = \"5\"   \n"
                               + "@=\"default\"\n"
                               + "[Broken header\n"
                               + "\"Orphan\"=\"lost with its header\"\n"
                               + "[software\\tovane\\QUIV VIEWER\\Warning]\n"
                               + "\"WarningRename\"=\"False\"\n"
                               + "[SOFTWARE\\TOVANE\\Quiv Viewer]\n"
                               + "\"good\"=\"6\"\n"
                               + "\"" + QByteArray(100000, 'n') + "\"=\"long\"\n"
                               + "\xC2\xA0[SOFTWARE\\Tovane\\Quiv Viewer\\Spaced]\n" // behind a no-break space
                               + "\"S\"=\"8\"";
    writeFile(storeFile(), damaged);

    EXPECT_EQ(read({}, "ROOT VALUE"), "at the root");
    // The same key appears twice with different spelling. Both sections are merged, so "good"="6"
    // overrides the earlier "Good"="1", while the first spelling of the name stays.
    EXPECT_EQ(read(settingsKey, "Good"), "6");
    EXPECT_EQ(read(settingsKey, "Indented"), "5");
    EXPECT_EQ(read(settingsKey, {}), "default");
    EXPECT_EQ(read(settingsKey + "\\Warning", "WarningRename"), "False");
    EXPECT_EQ(read(settingsKey, QString(100000, 'n')), "long");
    EXPECT_EQ(read(settingsKey + "\\Spaced", "S"), "8");
    // The full list proves what was skipped: the malformed values are absent, and so is "Orphan",
    // which must not slip into the key before the broken header. The default value, listed under
    // its empty name, comes first although it stands after "Indented" in the file.
    EXPECT_EQ(RegistryStore::valueNames(HKEY_CURRENT_USER, settingsKey),
              (QStringList{"", "Good", "Indented", QString(100000, 'n')}));

    // A write has to carry over what was read from the damaged file, not just store the new value.
    RegistryStore::writeString(HKEY_CURRENT_USER, settingsKey, "New", "7");
    EXPECT_EQ(read(settingsKey, "Good"), "6");
    EXPECT_EQ(read(settingsKey + "\\Warning", "WarningRename"), "False");
    EXPECT_EQ(read({}, "root value"), "at the root");
    EXPECT_EQ(read(settingsKey, "New"), "7");
}

// A key name stands on one header line of the file, so a line break in it would split the header.
// Writing throws and creates no file, while reading merely finds nothing.
TEST_F(RegistryStoreTest, KeyNamesWithControlCharactersAreRefused)
{
    const QString bad = settingsKey + "\\line\nbreak";
    EXPECT_THROW(RegistryStore::writeString(HKEY_CURRENT_USER, bad, "v", "x"), RegistryError);
    EXPECT_FALSE(RegistryStore::readString(HKEY_CURRENT_USER, bad, "v").has_value());
    EXPECT_FALSE(QFileInfo::exists(storeFile()));
}

TEST_F(RegistryStoreTest, AChangeThatChangesNothingDoesNotRewriteTheFile)
{
    RegistryStore::writeString(HKEY_CURRENT_USER, settingsKey, "v", "x");
    // The appended line serves as a marker: it cannot be parsed, so a file written anew from the
    // known values would lack it. Comparing bytes thus reveals even a rewrite that changed no
    // value.
    writeFile(storeFile(), readFile(storeFile()) + "broken line kept until the next real change\n");
    const QByteArray before = readFile(storeFile());

    // Three requests without effect: the same data under another spelling of the name, a key that
    // exists, and a value that does not.
    RegistryStore::writeString(HKEY_CURRENT_USER, settingsKey, "V", "x");
    RegistryStore::createKey(HKEY_CURRENT_USER, settingsKey);
    RegistryStore::deleteValue(HKEY_CURRENT_USER, settingsKey, "missing");
    EXPECT_EQ(readFile(storeFile()), before);
}

// Makes writes beyond a file size fail with EFBIG (root is not exempt).
class ScopedFileSizeLimit {
public:
    // By default SIGXFSZ ends the process. Ignoring it first makes the oversized write return
    // EFBIG instead. Only the soft limit is lowered, since an ordinary process may raise that
    // again up to the hard limit but could not restore a lowered hard one.
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Lifts the limit before the old signal handling returns, so there is no moment in which a
    // large write could end the process.
    ~ScopedFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    // What std::signal returned, kept so that the destructor can reinstate exactly that handling.
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(RegistryStoreTest, AFailedWriteLeavesThePreviousFileIntact)
{
    for (int k = 0; k < 20; ++k)
        RegistryStore::writeString(HKEY_CURRENT_USER, settingsKey, QStringLiteral("Value%1").arg(k), "kept");
    const QByteArray before = readFile(storeFile());
    // Includes hidden files, so that a half-written temporary file left in the folder would show.
    const QStringList entriesBefore = QDir(config.path()).entryList(QDir::Files | QDir::Hidden);

    {
        // Leaves room for the present contents and 16 bytes more. The 8192 characters added next
        // cannot fit, so the write fails partway and not at its start.
        const ScopedFileSizeLimit limit(static_cast<rlim_t>(before.size() + 16));
        EXPECT_THROW(RegistryStore::writeString(HKEY_CURRENT_USER, settingsKey, "Big", QString(8192, 'x')),
                     RegistryError);
    }

    EXPECT_EQ(readFile(storeFile()), before);
    EXPECT_EQ(QDir(config.path()).entryList(QDir::Files | QDir::Hidden), entriesBefore);
    // The failed value must not linger in memory either: a reader has to see what the file holds.
    EXPECT_FALSE(RegistryStore::valueExists(HKEY_CURRENT_USER, settingsKey, "Big"));
}

TEST_F(RegistryStoreTest, AStoreThatCannotBeWrittenThrowsAndStillReadsEmpty)
{
    // Each case names an obstacle and has a function that sets it up. The lambdas capture nothing,
    // which is what lets them be stored as plain function pointers.
    struct Case {
        const char* what;
        void (*makeUnwritable)(const QString& folder);
    } cases[] = {
        {"folder below a regular file",
         [](const QString& folder) {
             const QString plainFile = QFileInfo(folder).absolutePath() + "/plain";
             writeFile(plainFile, "x");
             // Points the store at a folder below a regular file, a path that cannot be created
             // whatever rights the process has. The other cases put a folder where the store or
             // its lock file should be, which also stops a process running as root.
             qputenv("QUIV_CONFIG_DIR", QFile::encodeName(plainFile + "/config"));
         }},
        {"store file is a folder", [](const QString& folder) { QDir().mkpath(folder + "/HKEY_CURRENT_USER.reg"); }},
        {"lock file is a folder",
         [](const QString& folder) { QDir().mkpath(folder + "/HKEY_CURRENT_USER.reg.lock"); }},
    };
    for (const Case& c : cases) {
        // A new configuration folder for each case, so the obstacle made for one is not met by the
        // next.
        test::ScopedConfigFolder fresh;
        c.makeUnwritable(fresh.path());
        EXPECT_THROW(RegistryStore::writeString(HKEY_CURRENT_USER, settingsKey, "v", "x"), RegistryError)
            << c.what;
        EXPECT_FALSE(RegistryStore::readString(HKEY_CURRENT_USER, settingsKey, "v").has_value()) << c.what;
        EXPECT_TRUE(RegistryStore::subKeyNames(HKEY_CURRENT_USER, {}).isEmpty()) << c.what;
    }
}

TEST_F(RegistryStoreTest, ABatchWritesOnceAtCommitAndKeepsConcurrentChanges)
{
    RegistryStore::writeString(HKEY_CURRENT_USER, settingsKey, "Old", "1");
    const QByteArray before = readFile(storeFile());
    {
        RegistryWriteBatch batch;
        for (int k = 0; k < 100; ++k)
            RegistryStore::writeString(HKEY_CURRENT_USER, settingsKey, QStringLiteral("S%1").arg(k), "v");
        RegistryStore::deleteValue(HKEY_CURRENT_USER, settingsKey, "Old");
        RegistryStore::writeString(HKEY_LOCAL_MACHINE, "SOFTWARE\\m", "v", "machine");
        // Within the open batch, the writing thread already reads its own pending changes,
        // including the deletion, while the bytes on disk are still the old ones.
        EXPECT_EQ(read(settingsKey, "S99"), "v");
        EXPECT_FALSE(RegistryStore::valueExists(HKEY_CURRENT_USER, settingsKey, "Old"));
        EXPECT_EQ(readFile(storeFile()), before);

        // Another thread is not part of this batch: its write goes through at once. The join puts
        // it before the commit, so the commit meets a file that has changed since the batch began
        // and must add to it instead of overwriting "Other".
        std::thread other([] { RegistryStore::writeString(HKEY_CURRENT_USER, settingsKey, "Other", "o"); });
        other.join();
        // One commit covers the pending changes of both roots, and so reaches two files.
        batch.commit();
    }
    EXPECT_EQ(read(settingsKey, "S0"), "v");
    EXPECT_EQ(read(settingsKey, "S99"), "v");
    EXPECT_EQ(read(settingsKey, "Other"), "o");
    EXPECT_FALSE(RegistryStore::valueExists(HKEY_CURRENT_USER, settingsKey, "Old"));
    EXPECT_EQ(RegistryStore::readString(HKEY_LOCAL_MACHINE, "SOFTWARE\\m", "v"), "machine");
}

TEST_F(RegistryStoreTest, ABatchDestroyedWithoutCommitWritesNothingAndInnerBatchesJoinTheOuter)
{
    {
        RegistryWriteBatch discarded;
        RegistryStore::writeString(HKEY_CURRENT_USER, settingsKey, "v", "x");
    }
    EXPECT_FALSE(QFileInfo::exists(storeFile()));

    {
        RegistryWriteBatch outer;
        {
            RegistryWriteBatch inner;
            RegistryStore::writeString(HKEY_CURRENT_USER, settingsKey, "v", "inner");
            // Committing an inner batch only hands its changes to the outer one, so there is still
            // no file. They become permanent with the outer commit.
            inner.commit();
        }
        EXPECT_FALSE(QFileInfo::exists(storeFile()));
        outer.commit();
    }
    EXPECT_EQ(read(settingsKey, "v"), "inner");
}

TEST_F(RegistryStoreTest, AFileIsParsedOnceAndAgainOnlyWhenItHasChanged)
{
    {
        RegistryWriteBatch batch;
        for (int k = 0; k < 20; ++k)
            RegistryStore::writeString(HKEY_CURRENT_USER, settingsKey, QStringLiteral("v%1").arg(k), QString::number(k));
        batch.commit();
    }
    // The counter runs on for the whole process, so only differences from this point are compared.
    const std::uint64_t before = RegistryStore::filesParsed();
    for (int round = 0; round < 5; ++round) {
        // Five rounds of 20 values are 100 reads, none of which may parse the file again.
        for (int k = 0; k < 20; ++k)
            EXPECT_EQ(read(settingsKey, QStringLiteral("v%1").arg(k)), QString::number(k));
    }
    EXPECT_EQ(RegistryStore::filesParsed() - before, 0u) << "what this process wrote is known without a read";

    // Another program edits the file in place, to the same size, a second
    // later: the next read sees the edit.
    const QByteArray text = readFile(storeFile());
    // The file's times are noted before the edit, so that the new modification time can be set
    // relative to them.
    struct stat original {};
    ASSERT_EQ(::stat(QFile::encodeName(storeFile()).constData(), &original), 0);
    QByteArray edited = text;
    // Swaps one digit for another, so the size stays the same and cannot give the change away. The
    // quotes in the pattern keep it from matching v10 to v19.
    edited.replace("\"v1\"=\"1\"", "\"v1\"=\"9\"");
    ASSERT_EQ(edited.size(), text.size());
    {
        // ReadWrite opens the file without truncating it, so it remains the same file on disk. The
        // block closes it before the time is set below; a later flush would change that time
        // again.
        QFile file(storeFile());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_EQ(file.write(edited), edited.size());
    }
    timespec later = original.st_mtim;
    // Moving the time forward explicitly spares the test a real wait and makes it independent of
    // how finely the file system records times.
    ++later.tv_sec;
    const timespec times[2] = {original.st_atim, later};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(storeFile()).constData(), times, 0), 0);
    EXPECT_EQ(read(settingsKey, "v1"), "9");
    EXPECT_EQ(read(settingsKey, "v2"), "2");
    // Two reads followed the edit but only one parse: the first one refreshed what the second
    // used.
    EXPECT_EQ(RegistryStore::filesParsed() - before, 1u);

    // Or replaces it by a new file.
    const QString replacement = config.filePath("replacement");
    // replace changes "edited" in place, so the new file holds v1 as 9 and v2 as 8.
    writeFile(replacement, edited.replace("\"v2\"=\"2\"", "\"v2\"=\"8\""));
    // QFile::rename does not overwrite an existing file, so the old store has to be removed first.
    ASSERT_TRUE(QFile::remove(storeFile()));
    ASSERT_TRUE(QFile::rename(replacement, storeFile()));
    EXPECT_EQ(read(settingsKey, "v2"), "8");
    EXPECT_EQ(read(settingsKey, "v3"), "3");
    EXPECT_EQ(RegistryStore::filesParsed() - before, 2u);

    ASSERT_TRUE(QFile::remove(storeFile()));
    // Once the file is gone, values remembered from it must not be returned any more.
    EXPECT_EQ(read(settingsKey, "v3"), "<missing>");
}

// The concurrency test below starts several copies of this test program, each
// running only this test, which then writes its own values into the shared
// store as soon as the go file appears. In an ordinary run it does nothing.
constexpr char childFolderVariable[] = "QUIV_TEST_REGISTRY_CHILD_FOLDER";
// Carries the prefix for the child's value names, which keeps the writers from overwriting each
// other.
constexpr char childNameVariable[] = "QUIV_TEST_REGISTRY_CHILD_NAME";
// With four children this makes 160 values, the number the parent counts at the end.
constexpr int valuesPerChild = 40;
constexpr int childCount = 4;

TEST(RegistryStoreChild, WritesItsOwnValuesWhenStartedAsAChildProcess)
{
    const QString folder = qEnvironmentVariable(childFolderVariable);
    if (folder.isEmpty())
        return;
    qputenv("QUIV_CONFIG_DIR", QFile::encodeName(folder));
    // Waits for the parent's signal without a time limit of its own; the parent limits how long it
    // waits for each child.
    while (!QFileInfo::exists(folder + "/go"))
        QThread::msleep(2);
    const QString name = qEnvironmentVariable(childNameVariable);
    for (int k = 0; k < valuesPerChild; ++k)
        RegistryStore::writeString(HKEY_CURRENT_USER, settingsKey, name + QString::number(k), name);
}

TEST_F(RegistryStoreTest, ProcessesWritingAtOnceAllKeepTheirValues)
{
    // The folder must exist before the children start and before the go file can be written into
    // it.
    QDir().mkpath(config.path());
    std::vector<std::unique_ptr<QProcess>> children;
    for (int child = 0; child < childCount; ++child) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(childFolderVariable, config.path());
        environment.insert(childNameVariable, QStringLiteral("writer%1_").arg(child));
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Runs this same executable again, with a filter that selects the child test alone.
        // Without the filter each child would run the whole suite, including this test.
        process->start(QCoreApplication::applicationFilePath(),
                       {"--gtest_filter=RegistryStoreChild.WritesItsOwnValuesWhenStartedAsAChildProcess"});
        ASSERT_TRUE(process->waitForStarted());
        children.push_back(std::move(process));
    }
    // Written only after all children have started, so that they begin together and really compete
    // for the store.
    writeFile(config.filePath("go"), {});
    for (const auto& process : children) {
        ASSERT_TRUE(process->waitForFinished(120000));
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        // gtest exits with a nonzero code when a test fails, so an exception from a write in a
        // child is noticed here.
        EXPECT_EQ(process->exitCode(), 0);
    }

    // If one process wrote back an outdated copy of the file, values of another would be lost and
    // the count would fall below 160.
    EXPECT_EQ(RegistryStore::valueNames(HKEY_CURRENT_USER, settingsKey).size(), childCount * valuesPerChild);
    for (int child = 0; child < childCount; ++child) {
        const QString name = QStringLiteral("writer%1_").arg(child);
        for (int k = 0; k < valuesPerChild; ++k)
            EXPECT_EQ(read(settingsKey, name + QString::number(k)), name);
    }
    // The go file, the store and its lock file are all that may remain, so no temporary file is
    // left by any writer. QDir sorts by name without regard to case, hence "go" before "HKEY".
    EXPECT_EQ(QDir(config.path()).entryList(QDir::Files).join('|'), "go|HKEY_CURRENT_USER.reg|HKEY_CURRENT_USER.reg.lock");
}

} // namespace
} // namespace quiv
