// Cost of the registry store with a settings key of realistic size: reading
// every setting at start-up, writing one value, and writing all of them at
// exit in one batch.

#include "platform/RegistryStore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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
    StoreFolder()
    {
        qputenv("QUIV_CONFIG_DIR", QFile::encodeName(folder_.path()));
        RegistryWriteBatch batch;
        for (int k = 0; k < settingCount; ++k)
            RegistryStore::writeString(HKEY_CURRENT_USER, settingsKey, settingName(k), QStringLiteral("value %1").arg(k));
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

} // namespace

BENCHMARK_MAIN();
