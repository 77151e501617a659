// Cost of the registry store with a settings key of realistic size: reading
// every setting at start-up, writing one value, and writing all of them at
// exit in one batch; then the start-up reads from a store of about 40 MB (a
// settings file that other keys have grown), read as start-up reads it.

#include "platform/RegistryStore.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

using namespace quiv;

const QString settingsKey = QStringLiteral("SOFTWARE\\Tovane\\Quiv Viewer");
constexpr int settingCount = 120;

QString settingName(int index)
{
    return QStringLiteral("Setting%1").arg(index);
}

class StoreFolder {
public:
    // `extraKeys` other keys of 100 values each, of about 40 bytes a line.
    explicit StoreFolder(int extraKeys = 0)
    {
        qputenv("QUIV_CONFIG_DIR", QFile::encodeName(folder_.path()));
        RegistryWriteBatch batch;
        for (int k = 0; k < settingCount; ++k)
            RegistryStore::writeString(HKEY_CURRENT_USER, settingsKey, settingName(k), QStringLiteral("value %1").arg(k));
        for (int key = 0; key < extraKeys; ++key) {
            const QString name = QStringLiteral("SOFTWARE\\Other\\Program %1\\Recent").arg(key);
            for (int v = 0; v < 100; ++v)
                RegistryStore::writeString(HKEY_CURRENT_USER, name, QStringLiteral("File%1").arg(v),
                                           QStringLiteral("/home/user/Pictures/%1/%2.jpg").arg(key).arg(v));
        }
        batch.commit();
    }
    ~StoreFolder() { qunsetenv("QUIV_CONFIG_DIR"); }

private:
    QTemporaryDir folder_;
};

void readEverySetting(benchmark::State& state)
{
    const StoreFolder folder;
    for (auto _ : state) {
        for (int k = 0; k < settingCount; ++k)
            benchmark::DoNotOptimize(RegistryStore::readString(HKEY_CURRENT_USER, settingsKey, settingName(k)));
    }
}
BENCHMARK(readEverySetting)->Unit(benchmark::kMillisecond);

void writeOneSetting(benchmark::State& state)
{
    const StoreFolder folder;
    int round = 0;
    for (auto _ : state)
        RegistryStore::writeString(HKEY_CURRENT_USER, settingsKey, settingName(7), QString::number(++round));
}
BENCHMARK(writeOneSetting)->Unit(benchmark::kMillisecond);

void writeEverySettingInOneBatch(benchmark::State& state)
{
    const StoreFolder folder;
    int round = 0;
    for (auto _ : state) {
        ++round;
        RegistryWriteBatch batch;
        for (int k = 0; k < settingCount; ++k)
            RegistryStore::writeString(HKEY_CURRENT_USER, settingsKey, settingName(k), QString::number(round + k));
        batch.commit();
    }
}
BENCHMARK(writeEverySettingInOneBatch)->Unit(benchmark::kMillisecond);

// Puts a copy of the store file in its place, as another program's write
// would, so that the reads after it start from the file as a new process does.
void replaceStoreFileByACopy()
{
    const QString path = RegistryStore::filePath(HKEY_CURRENT_USER);
    QFile::remove(path + QStringLiteral(".copy"));
    QFile::copy(path, path + QStringLiteral(".copy"));
    QFile::remove(path);
    QFile::rename(path + QStringLiteral(".copy"), path);
}

// Every setting read as start-up reads it, each round from the file as a new
// process finds it.
void readEverySettingFromAFreshFile(benchmark::State& state)
{
    state.counters["file MB"] =
        double(QFileInfo(RegistryStore::filePath(HKEY_CURRENT_USER)).size()) / (1024.0 * 1024.0);
    for (auto _ : state) {
        state.PauseTiming();
        replaceStoreFileByACopy();
        state.ResumeTiming();
        for (int k = 0; k < settingCount; ++k)
            benchmark::DoNotOptimize(RegistryStore::readString(HKEY_CURRENT_USER, settingsKey, settingName(k)));
    }
}

void readEverySettingFromA40MBStore(benchmark::State& state)
{
    const StoreFolder folder(9000);
    readEverySettingFromAFreshFile(state);
}
BENCHMARK(readEverySettingFromA40MBStore)->Unit(benchmark::kMillisecond)->Iterations(3);

// A settings folder whose store file of 50 MB is written line by line (not
// through the store): the viewer's settings, then other programs' keys.
class FiftyMegabyteStore {
public:
    FiftyMegabyteStore()
    {
        qputenv("QUIV_CONFIG_DIR", QFile::encodeName(folder_.path()));
        QFile file(RegistryStore::filePath(HKEY_CURRENT_USER));
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write("; HKEY_CURRENT_USER\n[" + settingsKey.toUtf8() + "]\n");
        for (int k = 0; k < settingCount; ++k)
            file.write(QStringLiteral("\"%1\"=\"value %2\"\n").arg(settingName(k)).arg(k).toUtf8());
        for (int key = 0; file.size() < 50 * 1024 * 1024; ++key) {
            QByteArray lines = "\n[SOFTWARE\\Other\\Program " + QByteArray::number(key) + "\\Recent]\n";
            for (int v = 0; v < 100; ++v)
                lines += "\"File" + QByteArray::number(v) + "\"=\"/home/user/Pictures/" + QByteArray::number(key)
                         + "/" + QByteArray::number(v) + ".jpg\"\n";
            file.write(lines);
        }
    }
    ~FiftyMegabyteStore() { qunsetenv("QUIV_CONFIG_DIR"); }

private:
    QTemporaryDir folder_;
};

double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The start-up reads from the 50 MB file, with the process's peak memory: run
// alone (--benchmark_filter=FromA50MBFile) the peak is the read's.
void readEverySettingFromA50MBFile(benchmark::State& state)
{
    const FiftyMegabyteStore store;
    readEverySettingFromAFreshFile(state);
    state.counters["peak MB"] = peakMegabytes();
}
BENCHMARK(readEverySettingFromA50MBFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// One setting written into the 50 MB file, each round from the file as a new
// process finds it (--benchmark_filter=ToA50MBFile for its peak).
void writeOneSettingToA50MBFile(benchmark::State& state)
{
    const FiftyMegabyteStore store;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        replaceStoreFileByACopy();
        state.ResumeTiming();
        RegistryStore::writeString(HKEY_CURRENT_USER, settingsKey, settingName(7), QString::number(++round));
    }
    state.counters["peak MB"] = peakMegabytes();
}
BENCHMARK(writeOneSettingToA50MBFile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
