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
void fillShiftTable(TByteTable& table, int percent)
{
    for (int i = 0; i < 256; ++i)
        table[std::size_t(i)] = static_cast<std::uint8_t>(std::clamp(i + percent * 255 / 100, 0, 255));
}

} // namespace

void TXXXFilterDialog::SaveSettings()
{
    for (int k = 0; k < 3; ++k)
        saved_[std::size_t(k)] = Slider(k).Value;
}

void TXXXFilterDialog::RestoreSettings()
{
    for (int k = 0; k < 3; ++k)
        slider(k).Value = saved_[std::size_t(k)];
}

void TXXXFilterDialog::setPosition(int index, int value)
{
    slider(index).Value = clampToSlider(Slider(index), value);
    ApplyToFilter();
}

TRGBFilterDialog::TRGBFilterDialog(QObject* owner) : TXXXFilterDialog(owner, std::make_unique<TRGBFilter>())
{
    SetPreview(true);
    for (int k = 0; k < 3; ++k)
        slider(k) = percentSlider(14);
    ApplyToFilter();
}

std::unique_ptr<TPGFilter> TRGBFilterDialog::CreateFilter() const
{
    return std::make_unique<TRGBFilter>();
}

void TRGBFilterDialog::ApplySettings(TPGFilter& filter) const
{
    auto& rgb = static_cast<TRGBFilter&>(filter);
    fillShiftTable(rgb.Table1, Slider(0).Value);
    fillShiftTable(rgb.Table2, Slider(1).Value);
    fillShiftTable(rgb.Table3, Slider(2).Value);
}

TRGBFilter& TRGBFilterDialog::GetRGBFilter()
{
    return static_cast<TRGBFilter&>(Filter());
}

void TRGBFilterDialog::Prepare()
{
    SetCaption(pgMessage(PGMsg::RGBFilter));
    slider(0).Caption = pgMessage(PGMsg::R);
    slider(1).Caption = pgMessage(PGMsg::G);
    slider(2).Caption = pgMessage(PGMsg::B);
}

THSVFilterDialog::THSVFilterDialog(QObject* owner) : TXXXFilterDialog(owner, std::make_unique<THSVFilter>())
{
    SetPreview(true);
    slider(0) = degreesSlider();
    slider(1) = percentSlider(14);
    slider(2) = percentSlider(14);
    ApplyToFilter();
}

std::unique_ptr<TPGFilter> THSVFilterDialog::CreateFilter() const
{
    return std::make_unique<THSVFilter>();
}

void THSVFilterDialog::ApplySettings(TPGFilter& filter) const
{
    auto& hsv = static_cast<THSVFilter&>(filter);
    const int turn = Slider(0).Value * 256 / 360;
    for (int i = 0; i < 256; ++i)
        hsv.Table1[std::size_t(i)] = static_cast<std::uint8_t>(((i + turn) % 256 + 256) % 256);
    fillShiftTable(hsv.Table2, Slider(1).Value);
    fillShiftTable(hsv.Table3, Slider(2).Value);
}

void THSVFilterDialog::SetH(int value)
{
    while (value > 180)
        value -= 360;
    while (value < -180)
        value += 360;
    setPosition(0, value);
}

THSVFilter& THSVFilterDialog::GetHSVFilter()
{
    return static_cast<THSVFilter&>(Filter());
}

void THSVFilterDialog::Prepare()
{
    SetCaption(pgMessage(PGMsg::HSVFilter));
    const TSliderDescription degrees = degreesSlider();
    slider(0).MinimumText = degrees.MinimumText;
    slider(0).MiddleText = degrees.MiddleText;
    slider(0).MaximumText = degrees.MaximumText;
    slider(0).Caption = pgMessage(PGMsg::H);
    slider(1).Caption = pgMessage(PGMsg::S);
    slider(2).Caption = pgMessage(PGMsg::V);
}

QString THSVFilterDialog::ValueText1() const
{
    return signedValueText(Slider(0).Value, pgMessage(PGMsg::Degree));
}

TBCGFilterDialog::TBCGFilterDialog(QObject* owner) : TPreviewFilterDialog(owner, std::make_unique<TBCGFilter>())
{
    SetPreview(true);
    slider(0) = percentSlider(55);
    slider(1) = factorSlider();
    slider(2) = factorSlider();
    slider(2).Caption = pgMessage(PGMsg::Gamma);
    SetRadioButtons(true, pgMessage(PGMsg::RGB), pgMessage(PGMsg::Y));
    SelectRadioButton(false);
    SetNote(pgMessage(PGMsg::ApplyOn));
    ApplyToFilter();
}

std::unique_ptr<TPGFilter> TBCGFilterDialog::CreateFilter() const
{
    return std::make_unique<TBCGFilter>();
}

void TBCGFilterDialog::ApplySettings(TPGFilter& filter) const
{
    auto& bcg = static_cast<TBCGFilter&>(filter);
    bcg.Brightness = Slider(0).Value;
    bcg.Contrast = Pow(5, Slider(1).Value / 100.0L);
    bcg.Gamma = Pow(5, Slider(2).Value / 100.0L);
    bcg.UseY = RadioButton2Checked();
    bcg.BuildToneTable();
}

void TBCGFilterDialog::SetBrightness(int value)
{
    slider(0).Value = clampToSlider(Slider(0), value);
    ApplyToFilter();
}

Extended TBCGFilterDialog::GetContrast() const
{
    return factorOfPosition(Slider(1).Value);
}

void TBCGFilterDialog::SetContrast(Extended value)
{
    slider(1).Value = positionOfFactor(value);
    ApplyToFilter();
}

Extended TBCGFilterDialog::GetGamma() const
{
    return factorOfPosition(Slider(2).Value);
}

void TBCGFilterDialog::SetGamma(Extended value)
{
    slider(2).Value = positionOfFactor(value);
    ApplyToFilter();
}

void TBCGFilterDialog::SetUseY(bool value)
{
    SelectRadioButton(value);
    ApplyToFilter();
}

TBCGFilter& TBCGFilterDialog::GetBCGFilter()
{
    return static_cast<TBCGFilter&>(Filter());
}

void TBCGFilterDialog::Prepare()
{
    SetCaption(pgMessage(PGMsg::BCGFilter));
    slider(0).Caption = pgMessage(PGMsg::Brightness);
    slider(1).Caption = pgMessage(PGMsg::Contrast);
    SetNote(pgMessage(PGMsg::ApplyOn));
}

QString TBCGFilterDialog::ValueText2() const
{
    return twoDecimalsText(GetContrast());
}

QString TBCGFilterDialog::ValueText3() const
{
    return twoDecimalsText(GetGamma());
}

void TBCGFilterDialog::SaveSettings()
{
    for (int k = 0; k < 3; ++k)
        saved_[std::size_t(k)] = Slider(k).Value;
    savedUseY_ = GetUseY();
}

void TBCGFilterDialog::RestoreSettings()
{
    for (int k = 0; k < 3; ++k)
        slider(k).Value = saved_[std::size_t(k)];
    SelectRadioButton(savedUseY_);
}

TGrayScaleFilterDialog::TGrayScaleFilterDialog(QObject* owner)
    : TPreviewFilterDialog(owner, std::make_unique<TGrayScaleFilter>())
{
    SetPreview(true);
    SetCheckBox(true, true, QString());
}

std::unique_ptr<TPGFilter> TGrayScaleFilterDialog::CreateFilter() const
{
    return std::make_unique<TGrayScaleFilter>();
}

void TGrayScaleFilterDialog::ApplySettings(TPGFilter& filter) const
{
    static_cast<TGrayScaleFilter&>(filter).RGBWeighting = CheckBoxChecked();
}

void TGrayScaleFilterDialog::SetRGBWeighting(bool value)
{
    SetCheckBoxChecked(value);
    ApplyToFilter();
}

TGrayScaleFilter& TGrayScaleFilterDialog::GetGrayScaleFilter()
{
    return static_cast<TGrayScaleFilter&>(Filter());
}

void TGrayScaleFilterDialog::Prepare()
{
    SetCaption(pgMessage(PGMsg::GrayscaleFilter));
    SetCheckBox(true, CheckBoxChecked(), pgMessage(PGMsg::RGBWeighting));
}

void TGrayScaleFilterDialog::SaveSettings()
{
    saved_ = CheckBoxChecked();
}

void TGrayScaleFilterDialog::RestoreSettings()
{
    SetCheckBoxChecked(saved_);
}

} // namespace quiv
