// The kinds of slider the filter dialogs use: percent, degrees, factor, standard deviation and strength.
#include "imaging/filterdialogs/SliderKinds.h"

#include "imaging/ImagingMessages.h"

#include <algorithm>
#include <cmath>

namespace quiv {

namespace {

constexpr int ValueWidth = 32;

// Neutral is also the starting Value and is not checked, so it must lie within minimum..maximum.
// Caption and scale texts are left for the caller to fill in.
SliderDescription slider(int minimum, int maximum, int frequency, int neutral, int captionWidth)
{
    SliderDescription described;
    described.Present = true;
    described.Minimum = minimum;
    described.Maximum = maximum;
    described.Frequency = frequency;
    described.Neutral = neutral;
    described.Value = neutral;
    described.CaptionWidth = captionWidth;
    described.ValueWidth = ValueWidth;
    return described;
}

} // namespace

SliderDescription percentSlider(int captionWidth)
{
    SliderDescription described = slider(-100, 100, 10, 0, captionWidth);
    described.MinimumText = QStringLiteral("-100%");
    described.MiddleText = lookUpMessage(ImagingMessage::PlusMinus) + QStringLiteral("0%");
    described.MaximumText = QStringLiteral("+100%");
    return described;
}

SliderDescription degreesSlider()
{
    SliderDescription described = slider(-180, 180, 15, 0, 14);
    const QString degree = lookUpMessage(ImagingMessage::Degree);
    described.MinimumText = QStringLiteral("-180") + degree;
    described.MiddleText = lookUpMessage(ImagingMessage::PlusMinus) + QStringLiteral("0") + degree;
    described.MaximumText = QStringLiteral("+180") + degree;
    return described;
}

// Positions are hundredths of an exponent of 5, not factors; the three texts are 5 to the power
// -1, 0 and 1.
SliderDescription factorSlider()
{
    SliderDescription described = slider(-100, 100, 100, 0, 55);
    described.MinimumText = QStringLiteral("0.20");
    described.MiddleText = QStringLiteral("1.00");
    described.MaximumText = QStringLiteral("5.00");
    return described;
}

// Positions are hundredths, so 40..130 stands for 0.40..1.30. No middle text is set.
SliderDescription stdDeviationSlider(int neutral)
{
    SliderDescription described = slider(40, 130, 10, neutral, 75);
    described.MinimumText = QStringLiteral("0.40");
    described.MaximumText = QStringLiteral("1.30");
    return described;
}

// The end texts are made from the range itself, so they agree with whatever limits the caller
// passes.
SliderDescription strengthSlider(int minimum, int maximum, int frequency, int neutral)
{
    SliderDescription described = slider(minimum, maximum, frequency, neutral, 75);
    described.MinimumText = QString::number(minimum) + QStringLiteral("%");
    described.MaximumText = QString::number(maximum) + QStringLiteral("%");
    return described;
}

int positionOfFactor(ExtendedFloat value)
{
    // The negated comparison also catches NaN, which becomes 5. Raising small values to 0.2 keeps
    // zero and negative input away from the logarithm.
    const ExtendedFloat limited = !(value <= 5) ? ExtendedFloat(5) : std::max(value, ExtendedFloat(0.2L));
    // Inverse of 5 to the power position / 100: factor 1 gives 0, 5 gives 100, and 2 gives 43.07,
    // rounded to 43.
    const int position = roundToInt(std::log(limited) * 100 / std::log(ExtendedFloat(5)));
    // Keeps the result on the slider even if rounding in the logarithms lands just past an end.
    return std::clamp(position, -100, 100);
}

// Needs Minimum <= Maximum, as std::clamp is undefined otherwise. On the degrees slider 200
// becomes 180; it does not wrap.
int clampToSlider(const SliderDescription& slider, int value)
{
    return std::clamp(value, slider.Minimum, slider.Maximum);
}

} // namespace quiv
