// The mouse wheel summed into whole 120-unit steps, so that the fine steps of
// a touchpad or a free-spinning wheel move a picture only once they add up to
// one notch.
#pragma once

namespace quiv {

class WheelSteps {
public:
    static constexpr int kStep = 120;

    // Adds a vertical wheel delta (positive away from the user) and returns
    // the whole steps it completes; a turn the other way drops what was
    // summed before.
    int add(int delta)
    {
        if (delta == 0)
            return 0;
        if ((delta > 0) != (sum_ > 0) && sum_ != 0)
            sum_ = 0;
        sum_ += delta;
        const int steps = sum_ / kStep;
        sum_ -= steps * kStep;
        return steps;
    }

    void reset() { sum_ = 0; }

private:
    int sum_ = 0;
};

} // namespace quiv
