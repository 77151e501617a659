// Photo-like 12-megapixel JPEG files for the benches, each one different: soft
// shapes of colour, textures at several scales and sensor grain, so that
// the files weigh about 5 MB at quality 92 like a camera's.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

namespace quiv::bench {

constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;

inline std::uint32_t mixBits(std::uint32_t value)
{
    value ^= value >> 16;
    value *= 0x7feb352dU;
    value ^= value >> 15;
    value *= 0x846ca68bU;
    value ^= value >> 16;
    return value;
}

// A smooth random field in 0..1 with one lattice point every `cell` pixels.
class ValueNoise {
public:
    ValueNoise(std::uint32_t seed, int cell) : seed_(seed), cell_(cell) {}

    float at(int x, int y) const
    {
        const int cx = x / cell_;
        const int cy = y / cell_;
        const float fx = smooth(float(x % cell_) / float(cell_));
        const float fy = smooth(float(y % cell_) / float(cell_));
        const float top = lattice(cx, cy) + (lattice(cx + 1, cy) - lattice(cx, cy)) * fx;
        const float bottom = lattice(cx, cy + 1) + (lattice(cx + 1, cy + 1) - lattice(cx, cy + 1)) * fx;
        return top + (bottom - top) * fy;
    }

private:
    static float smooth(float t) { return t * t * (3.0f - 2.0f * t); }
    float lattice(int x, int y) const
    {
        return float(mixBits(seed_ ^ mixBits(std::uint32_t(x) * 73856093U ^ std::uint32_t(y) * 19349663U)) & 0xFFFF)
               / 65535.0f;
    }

    std::uint32_t seed_;
    int cell_;
};

inline QImage makePhoto(std::uint32_t seed)
{
    QImage image(kPhotoWidth, kPhotoHeight, QImage::Format_RGB888);
    const int cells[] = {900, 260, 70, 17, 5};
    std::vector<ValueNoise> octaves;
    for (int i = 0; i < 5; ++i)
        octaves.emplace_back(mixBits(seed * 5U + std::uint32_t(i) + 1U), cells[i]);
    const ValueNoise hue(mixBits(seed + 977U), 1300);
    const float weights[] = {0.45f, 0.25f, 0.15f, 0.1f, 0.05f};
    for (int y = 0; y < kPhotoHeight; ++y) {
        std::uint8_t* row = image.scanLine(y);
        for (int x = 0; x < kPhotoWidth; ++x) {
            float light = 0;
            for (int i = 0; i < 5; ++i)
                light += weights[i] * octaves[i].at(x, y);
            const float tint = hue.at(x, y);
            const std::uint32_t grain = mixBits(seed ^ std::uint32_t(y * kPhotoWidth + x));
            for (int c = 0; c < 3; ++c) {
                const float colour = light * (0.6f + 0.8f * std::fabs(tint - 0.33f * float(c)));
                const int noise = int((grain >> (8 * c)) % 40) - 20;
                row[3 * x + c] = std::uint8_t(std::clamp(int(colour * 230.0f) + noise, 0, 255));
            }
        }
    }
    return image;
}

inline QString photoName(int index)
{
    return QStringLiteral("IMG_%1.jpg").arg(index, 4, 10, QLatin1Char('0'));
}

// Writes photoName(0 .. count-1) into the folder on every core; files already
// there are kept, so one folder serves several runs.
inline QStringList writePhotoFolder(const QString& folder, int count)
{
    QDir().mkpath(folder);
    QStringList files;
    for (int i = 0; i < count; ++i)
        files << QDir(folder).filePath(photoName(i));
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < std::max(1U, std::thread::hardware_concurrency()); ++t) {
        workers.emplace_back([&] {
            for (int i = next++; i < count; i = next++) {
                if (QFileInfo(files[i]).size() > 0)
                    continue;
                QImageWriter writer(files[i] + QStringLiteral(".part"), "jpg");
                writer.setQuality(92);
                if (writer.write(makePhoto(std::uint32_t(i) * 2654435761U + 12345U)))
                    QFile::rename(files[i] + QStringLiteral(".part"), files[i]);
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    return files;
}

// The folder the benches share: $QUIV_BENCH_PHOTOS, else one under /tmp.
inline QString photoFolderPath()
{
    const QString chosen = qEnvironmentVariable("QUIV_BENCH_PHOTOS");
    return chosen.isEmpty() ? QDir::tempPath() + QStringLiteral("/quiv-bench-photos") : chosen;
}

// Runs one outside program per argument list, as many at once as there are
// cores, and gives the wall time of the whole batch in milliseconds; -1 when
// a program could not be run or failed.
inline double runBatch(const QString& program, const std::vector<QStringList>& argumentLists)
{
    QElapsedTimer clock;
    clock.start();
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < std::max(1U, std::thread::hardware_concurrency()); ++t) {
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < argumentLists.size(); i = next++) {
                QProcess process;
                process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                process.setStandardOutputFile(QProcess::nullDevice());
                process.start(program, argumentLists[i]);
                if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
                    || process.exitCode() != 0)
                    failed = true;
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    return failed ? -1.0 : double(clock.nsecsElapsed()) / 1e6;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace quiv::bench
