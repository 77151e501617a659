// The kinds of slider the filter dialogs use: percent, degrees, factor, standard deviation and strength.
#pragma once

#include "imaging/filterdialogs/FilterDialog.h"

namespace quiv {

// -100..100 % with "±0%" in the middle.
SliderDescription percentSlider(int captionWidth);
// -180..180 degrees.
SliderDescription degreesSlider();
// Contrast and gamma: positions -100..100 for the factors 0.20 to 5.00.
SliderDescription factorSlider();
// 0.40..1.30 in hundredths, starting at neutral.
SliderDescription stdDeviationSlider(int neutral);
// Strength in percent, starting at neutral.
SliderDescription strengthSlider(int minimum, int maximum, int frequency, int neutral);

// The position of a contrast or gamma factor: the value limited to 0.2..5.0 on a
// logarithmic scale of base 5.
int positionOfFactor(ExtendedFloat value);
// Positions limited to a slider's range.
int clampToSlider(const SliderDescription& slider, int value);

} // namespace quiv
