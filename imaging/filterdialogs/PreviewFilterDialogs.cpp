// The filter dialogs with a live preview: RGB, HSV, brightness/contrast/gamma and greyscale.
#include "imaging/filterdialogs/PreviewFilterDialogs.h"

#include "imaging/ImagingMath.h"
#include "imaging/ImagingMessages.h"
#include "imaging/filterdialogs/SliderKinds.h"
#include "imaging/filters/PointFilters.h"

#include <algorithm>

namespace quiv {

namespace {

// Entry i moved by percent of the full range and limited to 0..255.
void fillShiftTable(ByteLookupTable& table, int percent)
{
    // Integer division truncates towards zero, so 50 % gives 50 * 255 / 100 = 127: entry 100
    // becomes 227 and entry 200 stops at 255. With -50 % entry 100 stops at 0. At 0 % the table is
    // the identity.
    for (int i = 0; i < 256; ++i)
        table[std::size_t(i)] = static_cast<std::uint8_t>(std::clamp(i + percent * 255 / 100, 0, 255));
}

} // namespace

// Keeps only the three positions. The filter's tables are not stored, because ApplySettings can
// rebuild them from the positions.
void ThreeTableFilterDialog::SaveSettings()
{
    for (int k = 0; k < 3; ++k)
        saved_[std::size_t(k)] = Slider(k).Value;
}

// Puts the positions back without calling ApplyToFilter, so the filter's tables follow only when
// the settings are next applied.
void ThreeTableFilterDialog::RestoreSettings()
{
    for (int k = 0; k < 3; ++k)
        slider(k).Value = saved_[std::size_t(k)];
}

void ThreeTableFilterDialog::setPosition(int index, int value)
{
    // Limits the value to the slider's own range first, so 150 on a percent slider is stored as
    // 100 and the getters return 100.
    slider(index).Value = clampToSlider(Slider(index), value);
    ApplyToFilter();
}

RGBFilterDialog::RGBFilterDialog(QObject* owner) : ThreeTableFilterDialog(owner, std::make_unique<RGBTableFilter>())
{
    SetPreview(true);
    for (int k = 0; k < 3; ++k)
        slider(k) = percentSlider(14);
    // Has to follow the slider setup, since ApplySettings reads all three positions. While the
    // base constructor runs, a virtual call does not yet reach this class's ApplySettings.
    ApplyToFilter();
}

// The new filter is separate from the one Filter() returns, so a preview worker can own it. Its
// tables carry no slider settings until ApplySettings has been run on it.
std::unique_ptr<ImageFilter> RGBFilterDialog::CreateFilter() const
{
    return std::make_unique<RGBTableFilter>();
}

void RGBFilterDialog::ApplySettings(ImageFilter& filter) const
{
    // Unchecked cast: the caller must pass the kind of filter that CreateFilter makes, as any
    // other type is undefined behaviour.
    auto& rgb = static_cast<RGBTableFilter&>(filter);
    fillShiftTable(rgb.Table1, Slider(0).Value);
    fillShiftTable(rgb.Table2, Slider(1).Value);
    fillShiftTable(rgb.Table3, Slider(2).Value);
}

RGBTableFilter& RGBFilterDialog::GetRGBFilter()
{
    return static_cast<RGBTableFilter&>(Filter());
}

// Sets texts only; the positions already chosen stay as they are.
void RGBFilterDialog::Prepare()
{
    SetCaption(lookUpMessage(ImagingMessage::RGBFilter));
    slider(0).Caption = lookUpMessage(ImagingMessage::R);
    slider(1).Caption = lookUpMessage(ImagingMessage::G);
    slider(2).Caption = lookUpMessage(ImagingMessage::B);
}

HSVFilterDialog::HSVFilterDialog(QObject* owner) : ThreeTableFilterDialog(owner, std::make_unique<HSVTableFilter>())
{
    SetPreview(true);
    slider(0) = degreesSlider();
    slider(1) = percentSlider(14);
    slider(2) = percentSlider(14);
    ApplyToFilter();
}

std::unique_ptr<ImageFilter> HSVFilterDialog::CreateFilter() const
{
    return std::make_unique<HSVTableFilter>();
}

void HSVFilterDialog::ApplySettings(ImageFilter& filter) const
{
    auto& hsv = static_cast<HSVTableFilter&>(filter);
    // Converts degrees into steps of a hue circle with 256 entries: 90 degrees become 64 steps and
    // 180 become 128, with fractions dropped.
    const int turn = Slider(0).Value * 256 / 360;
    // Hue wraps round instead of stopping at the ends. C++ gives a negative remainder for a
    // negative operand, hence the added 256 and the second %: with turn -64, entry 10 goes -54,
    // then 202.
    for (int i = 0; i < 256; ++i)
        hsv.Table1[std::size_t(i)] = static_cast<std::uint8_t>(((i + turn) % 256 + 256) % 256);
    fillShiftTable(hsv.Table2, Slider(1).Value);
    fillShiftTable(hsv.Table3, Slider(2).Value);
}

void HSVFilterDialog::SetH(int value)
{
    // 270 becomes -90 and 540 becomes 180. Both 180 and -180 are left as given, although they name
    // the same hue. Without these loops setPosition would cut 270 down to 180, a different hue.
    while (value > 180)
        value -= 360;
    while (value < -180)
        value += 360;
    setPosition(0, value);
}

HSVTableFilter& HSVFilterDialog::GetHSVFilter()
{
    return static_cast<HSVTableFilter&>(Filter());
}

void HSVFilterDialog::Prepare()
{
    SetCaption(lookUpMessage(ImagingMessage::HSVFilter));
    // Copies just the three texts out of a fresh description. Assigning the whole description
    // would set Value back to the neutral 0 and lose the chosen hue.
    const SliderDescription degrees = degreesSlider();
    slider(0).MinimumText = degrees.MinimumText;
    slider(0).MiddleText = degrees.MiddleText;
    slider(0).MaximumText = degrees.MaximumText;
    slider(0).Caption = lookUpMessage(ImagingMessage::H);
    slider(1).Caption = lookUpMessage(ImagingMessage::S);
    slider(2).Caption = lookUpMessage(ImagingMessage::V);
}

QString HSVFilterDialog::ValueText1() const
{
    return signedValueText(Slider(0).Value, lookUpMessage(ImagingMessage::Degree));
}

BrightnessContrastGammaDialog::BrightnessContrastGammaDialog(QObject* owner) : PreviewFilterDialog(owner, std::make_unique<BrightnessContrastGammaFilter>())
{
    SetPreview(true);
    slider(0) = percentSlider(55);
    slider(1) = factorSlider();
    slider(2) = factorSlider();
    slider(2).Caption = lookUpMessage(ImagingMessage::Gamma);
    SetRadioButtons(true, lookUpMessage(ImagingMessage::RGB), lookUpMessage(ImagingMessage::Y));
    // False selects the first button, RGB; true selects the second, Y, which ApplySettings reads
    // as UseY.
    SelectRadioButton(false);
    SetNote(lookUpMessage(ImagingMessage::ApplyOn));
    ApplyToFilter();
}

std::unique_ptr<ImageFilter> BrightnessContrastGammaDialog::CreateFilter() const
{
    return std::make_unique<BrightnessContrastGammaFilter>();
}

void BrightnessContrastGammaDialog::ApplySettings(ImageFilter& filter) const
{
    auto& bcg = static_cast<BrightnessContrastGammaFilter&>(filter);
    bcg.Brightness = Slider(0).Value;
    // The position is an exponent in hundredths: -100 gives 0.2, 0 gives 1 and 100 gives 5, so
    // equal steps either side of the middle are reciprocal factors. Gamma uses the same scale.
    bcg.Contrast = Pow(5, Slider(1).Value / 100.0L);
    bcg.Gamma = Pow(5, Slider(2).Value / 100.0L);
    bcg.UseY = RadioButton2Checked();
    // Comes last, once brightness, contrast, gamma and UseY all hold the new values.
    bcg.BuildToneTable();
}

void BrightnessContrastGammaDialog::SetBrightness(int value)
{
    slider(0).Value = clampToSlider(Slider(0), value);
    ApplyToFilter();
}

ExtendedFloat BrightnessContrastGammaDialog::GetContrast() const
{
    return factorOfPosition(Slider(1).Value);
}

// The factor is stored as a whole slider position, so GetContrast can differ slightly from what
// was set: 2 is kept as position 43, which stands for about 1.998. Factors outside 0.2..5 end at
// the nearest limit.
void BrightnessContrastGammaDialog::SetContrast(ExtendedFloat value)
{
    slider(1).Value = positionOfFactor(value);
    ApplyToFilter();
}

ExtendedFloat BrightnessContrastGammaDialog::GetGamma() const
{
    return factorOfPosition(Slider(2).Value);
}

// Rounded and limited in the same way as contrast.
void BrightnessContrastGammaDialog::SetGamma(ExtendedFloat value)
{
    slider(2).Value = positionOfFactor(value);
    ApplyToFilter();
}

void BrightnessContrastGammaDialog::SetUseY(bool value)
{
    SelectRadioButton(value);
    ApplyToFilter();
}

BrightnessContrastGammaFilter& BrightnessContrastGammaDialog::GetBrightnessContrastGammaFilter()
{
    return static_cast<BrightnessContrastGammaFilter&>(Filter());
}

// The caption of slider 2 is not touched here; it keeps the text given in the constructor.
void BrightnessContrastGammaDialog::Prepare()
{
    SetCaption(lookUpMessage(ImagingMessage::BCGFilter));
    slider(0).Caption = lookUpMessage(ImagingMessage::Brightness);
    slider(1).Caption = lookUpMessage(ImagingMessage::Contrast);
    SetNote(lookUpMessage(ImagingMessage::ApplyOn));
}

QString BrightnessContrastGammaDialog::ValueText2() const
{
    return twoDecimalsText(GetContrast());
}

QString BrightnessContrastGammaDialog::ValueText3() const
{
    return twoDecimalsText(GetGamma());
}

// Stores positions instead of factors, so a restore is exact and does not pass through the
// rounding in positionOfFactor.
void BrightnessContrastGammaDialog::SaveSettings()
{
    for (int k = 0; k < 3; ++k)
        saved_[std::size_t(k)] = Slider(k).Value;
    savedUseY_ = GetUseY();
}

void BrightnessContrastGammaDialog::RestoreSettings()
{
    for (int k = 0; k < 3; ++k)
        slider(k).Value = saved_[std::size_t(k)];
    SelectRadioButton(savedUseY_);
}

GrayLevelFilterDialog::GrayLevelFilterDialog(QObject* owner)
    : PreviewFilterDialog(owner, std::make_unique<GrayLevelFilter>())
{
    SetPreview(true);
    // The box starts checked and without text; Prepare supplies the text.
    SetCheckBox(true, true, QString());
}

std::unique_ptr<ImageFilter> GrayLevelFilterDialog::CreateFilter() const
{
    return std::make_unique<GrayLevelFilter>();
}

void GrayLevelFilterDialog::ApplySettings(ImageFilter& filter) const
{
    static_cast<GrayLevelFilter&>(filter).RGBWeighting = CheckBoxChecked();
}

void GrayLevelFilterDialog::SetRGBWeighting(bool value)
{
    SetCheckBoxChecked(value);
    ApplyToFilter();
}

GrayLevelFilter& GrayLevelFilterDialog::GetGrayScaleFilter()
{
    return static_cast<GrayLevelFilter&>(Filter());
}

void GrayLevelFilterDialog::Prepare()
{
    SetCaption(lookUpMessage(ImagingMessage::GrayscaleFilter));
    // Passes the current state back in, so that setting the text does not change the user's
    // choice.
    SetCheckBox(true, CheckBoxChecked(), lookUpMessage(ImagingMessage::RGBWeighting));
}

void GrayLevelFilterDialog::SaveSettings()
{
    saved_ = CheckBoxChecked();
}

void GrayLevelFilterDialog::RestoreSettings()
{
    SetCheckBoxChecked(saved_);
}

} // namespace quiv
