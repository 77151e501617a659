// Rows of an image worked on in bands by every core, the calling thread among them.
#include "imaging/filters/RowBands.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

namespace quiv {

namespace {

// Below a quarter of a megapixel, starting threads costs more than they save.
constexpr std::int64_t kPixelsWorthThreads = std::int64_t(1) << 18;
// Small enough that the cores finish together, large enough that taking a
// band costs nothing beside its work.
constexpr int kBandRows = 16;

// Sets the flag when the scope ends, also by an exception from stop, so that
// the helpers end before they are joined.
struct RaiseOnExit {
    std::atomic<bool>& flag;
    ~RaiseOnExit() { flag = true; }
};

int threadCount(int rows, int width)
{
    if (std::int64_t(rows) * width < kPixelsWorthThreads)
        return 1;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::min(cores, (rows + kBandRows - 1) / kBandRows);
}

} // namespace

void forEachRowBand(int rows, int width, const std::function<void(int first, int last)>& work,
                    const std::function<bool(int rowsDone)>& progress)
{
    if (rows <= 0)
        return;
    const int threads = threadCount(rows, width);
    const int bandRows = threads == 1 ? 1 : kBandRows;
    const int bands = (rows + bandRows - 1) / bandRows;
    std::atomic<int> nextBand{0};
    std::atomic<int> rowsDone{0};
    std::atomic<bool> stopping{false};
    const auto runBand = [&]() -> bool {
        const int band = nextBand.fetch_add(1);
        if (band >= bands || stopping)
            return false;
        const int first = band * bandRows;
        const int last = std::min(rows, first + bandRows) - 1;
        work(first, last);
        rowsDone += last - first + 1;
        return true;
    };

    std::vector<std::jthread> helpers;
    const RaiseOnExit endHelpers{stopping};
    for (int i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back([&runBand] {
                while (runBand()) {
                }
            });
        } catch (const std::system_error&) {
            break; // fewer threads do the same work
        }
    }
    int reported = 0;
    while (runBand()) {
        reported = rowsDone;
        if (progress(reported))
            return;
    }
    helpers.clear();
    if (reported < rows)
        progress(rows);
}

} // namespace quiv
