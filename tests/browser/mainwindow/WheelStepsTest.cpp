// The wheel summed into whole 120-unit steps.

#include "browser/mainwindow/WheelSteps.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace quiv {
namespace {

// Each entry in `steps` is the answer to the delta at the same position, so both lists need the
// same length.
struct WheelCase {
    const char* what;
    std::vector<int> deltas;
    std::vector<int> steps;
};

// In {200, 40} the first turn gives one step and leaves 80, and 80 + 40 makes the next 120. In
// {100, -20, 100, 40} each change of direction starts afresh, so only the last two count: 140, one
// step.
const WheelCase kCases[] = {
    {"one notch is one step", {120}, {1}},
    {"one notch towards the user is one step back", {-120}, {-1}},
    {"two notches at once are two steps", {240}, {2}},
    {"touchpad fine steps add up to a step", {30, 30, 30, 30, 30}, {0, 0, 0, 1, 0}},
    {"fine steps that never reach a notch never step", {15, 15, 15, 15, 15, 15, 15}, {0, 0, 0, 0, 0, 0, 0}},
    {"a turn back drops what was summed", {100, -20, 100, 40}, {0, 0, 0, 1}},
    {"the rest of a step is kept", {200, 40}, {1, 1}},
    {"no vertical turn gives nothing", {0, 0}, {0, 0}},
};

// googletest finds this by its name and prints the description instead of the raw bytes of the
// row.
void PrintTo(const WheelCase& wheelCase, std::ostream* out)
{
    *out << wheelCase.what;
}

class WheelStepsTest : public ::testing::TestWithParam<WheelCase> {};

TEST_P(WheelStepsTest, CountsWholeNotches)
{
    // One counter serves the whole row, since the remainder has to carry over from delta to delta.
    WheelSteps wheel;
    std::vector<int> steps;
    for (int delta : GetParam().deltas)
        steps.push_back(wheel.add(delta));
    EXPECT_EQ(steps, GetParam().steps) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Table, WheelStepsTest, ::testing::ValuesIn(kCases));

} // namespace
} // namespace quiv
