/*
 * Reduces a colour histogram to a short list of colours by cutting the colour space into boxes.
 * One box over all cells is shrunk to the occupied ones, then a box is chosen, halved on its
 * longest axis and both halves shrunk, until the wanted number is reached or only single cells
 * remain. Each box then yields its mean colour. The choice of box and axis rests on the
 * measurements taken after each shrink, so a box must be measured whenever its bounds change.
 */
#include "imaging/MedianCut.h"

namespace quiv {

namespace {

enum Axis { Red, Green, Blue };

// Steps per axis and the weight of one step in the diagonal.
constexpr int AxisSteps[3] = {32, 64, 32};
constexpr std::int64_t AxisScale[3] = {16, 12, 16};

struct Box {
    int min[3] = {0, 0, 0};
    int max[3] = {AxisSteps[Red] - 1, AxisSteps[Green] - 1, AxisSteps[Blue] - 1};
    std::int64_t diagonal = 0;
    std::int64_t volume = 0;

    std::int64_t scaledExtent(Axis axis) const noexcept { return AxisScale[axis] * (max[axis] - min[axis]); }

    // The diagonal is kept squared, which is enough for comparing. It is 0 exactly when the box is
    // a single cell, while the volume counts cells and is then 1.
    void measure() noexcept
    {
        diagonal = 0;
        volume = 1;
        for (Axis axis : {Red, Green, Blue}) {
            diagonal += scaledExtent(axis) * scaledExtent(axis);
            volume *= max[axis] - min[axis] + 1;
        }
    }
};

class BoxCutter {
public:
    explicit BoxCutter(const ColorHistogram& histogram) : histogram_(histogram) {}

    std::vector<Color> cut(int count)
    {
        // Starting from one box means at least one colour comes back, even for a count below 1.
        boxes_.assign(1, Box{});
        shrink(boxes_[0]);
        while (static_cast<int>(boxes_.size()) < count) {
            const int chosen = chooseBox(count);
            if (chosen < 0)
                break;
            split(static_cast<std::size_t>(chosen));
        }
        std::vector<Color> colors;
        colors.reserve(boxes_.size());
        for (const Box& box : boxes_)
            colors.push_back(meanColor(box));
        return colors;
    }

private:
    std::uint16_t countAt(const int step[3]) const noexcept
    {
        return histogram_.at(step[Red], step[Green], step[Blue]);
    }

    // Whether any cell of the box with the given step on the axis holds pixels.
    bool slabHasPixels(const Box& box, Axis axis, int value) const noexcept
    {
        // The two axes other than the given one: Red pairs with Green and Blue, Green with Red and
        // Blue, Blue with Red and Green.
        const Axis u = axis == Red ? Green : Red;
        const Axis v = axis == Blue ? Green : Blue;
        int step[3];
        step[axis] = value;
        for (step[u] = box.min[u]; step[u] <= box.max[u]; ++step[u])
            for (step[v] = box.min[v]; step[v] <= box.max[v]; ++step[v])
                if (countAt(step))
                    return true;
        return false;
    }

    void shrinkAxis(Box& box, Axis axis) const noexcept
    {
        if (box.min[axis] >= box.max[axis])
            return;
        int low = box.min[axis];
        while (low <= box.max[axis] && !slabHasPixels(box, axis, low))
            ++low;
        // An empty box keeps its bounds. Past this point the slab at low holds pixels, so the
        // search down from the top must stop there at the latest.
        if (low > box.max[axis])
            return;
        int high = box.max[axis];
        while (!slabHasPixels(box, axis, high))
            --high;
        box.min[axis] = low;
        box.max[axis] = high;
    }

    void shrink(Box& box) const noexcept
    {
        shrinkAxis(box, Blue);
        shrinkAxis(box, Green);
        shrinkAxis(box, Red);
        box.measure();
    }

    // Short of half the wanted boxes the largest volume is cut, then the
    // longest diagonal; a box of one cell is never cut.
    int chooseBox(int count) const noexcept
    {
        // For a count of 16 the volume decides up to 8 boxes (16 < 16 is false) and the diagonal
        // from 9 on. Equal keys keep the earlier box.
        const bool byDiagonal = count < 2 * static_cast<int>(boxes_.size());
        int chosen = -1;
        std::int64_t best = 0;
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            const Box& box = boxes_[i];
            if (box.diagonal <= 0)
                continue;
            const std::int64_t key = byDiagonal ? box.diagonal : box.volume;
            if (chosen < 0 || key > best) {
                chosen = static_cast<int>(i);
                best = key;
            }
        }
        return chosen;
    }

    // Compares weighted lengths: 10 steps of red weigh 160 and 13 of green 156, so red is cut.
    // Blue must beat both others; a tie of red and green goes to green.
    static Axis splitAxis(const Box& box) noexcept
    {
        const std::int64_t red = box.scaledExtent(Red);
        const std::int64_t green = box.scaledExtent(Green);
        const std::int64_t blue = box.scaledExtent(Blue);
        if (blue > green && blue > red)
            return Blue;
        return red > green ? Red : Green;
    }

    void split(std::size_t index)
    {
        Box upper = boxes_[index];
        const Axis axis = splitAxis(upper);
        // Rounding down keeps mid below max, so neither half is without cells: 3 to 8 splits into
        // 3 to 5 and 6 to 8. After shrinking, both end slabs held pixels, so both halves do too.
        const int mid = (upper.min[axis] + upper.max[axis]) / 2;
        boxes_[index].max[axis] = mid;
        upper.min[axis] = mid + 1;
        shrink(boxes_[index]);
        shrink(upper);
        boxes_.push_back(upper);
    }

    Color meanColor(const Box& box) const noexcept
    {
        std::uint64_t pixels = 0;
        std::uint64_t sums[3] = {0, 0, 0};
        int step[3];
        for (step[Red] = box.min[Red]; step[Red] <= box.max[Red]; ++step[Red]) {
            for (step[Green] = box.min[Green]; step[Green] <= box.max[Green]; ++step[Green]) {
                for (step[Blue] = box.min[Blue]; step[Blue] <= box.max[Blue]; ++step[Blue]) {
                    const std::uint64_t n = countAt(step);
                    pixels += n;
                    // Each cell counts as its centre, so red step 31 stands for 252 and green step
                    // 63 for 254. Pure white therefore comes out as 252, 254, 252.
                    sums[Red] += n * static_cast<std::uint64_t>(8 * step[Red] + 4);
                    sums[Green] += n * static_cast<std::uint64_t>(4 * step[Green] + 2);
                    sums[Blue] += n * static_cast<std::uint64_t>(8 * step[Blue] + 4);
                }
            }
        }
        if (pixels == 0)
            return clBlack;
        // Adding half the divisor rounds to the nearest value; the check above keeps the divisor
        // from being 0.
        const auto mean = [pixels](std::uint64_t sum) { return static_cast<int>((sum + pixels / 2) / pixels); };
        return makeColor(mean(sums[Red]), mean(sums[Green]), mean(sums[Blue]));
    }

    const ColorHistogram& histogram_;
    std::vector<Box> boxes_;
};

} // namespace

std::vector<Color> medianCutColors(const ColorHistogram& histogram, int count)
{
    return BoxCutter(histogram).cut(count);
}

} // namespace quiv
