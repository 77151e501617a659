// The convolution filter dialogs without preview: sharpen, smooth and contour.
#include "imaging/filterdialogs/ConvolutionFilterDialogs.h"

#include "imaging/ImagingMessages.h"
#include "imaging/filterdialogs/SliderKinds.h"

namespace quiv {

// Turns two sliders and a distribution shape into the kernel of an owned ConvolutionFilter. Slider
// 0 holds the standard deviation in hundredths and slider 1 the strength in percent; a setter
// changes its value and then calls ApplyToFilter, which reaches the subclass's ApplySettings and
// rebuilds that dialog's kind of kernel. The base constructor cannot do this, because the subclass
// part does not exist yet, so the three concrete constructors end with ApplyToFilter. Texts are
// looked up in Prepare, shortly before the window is built.
ConvolutionFilterDialog::ConvolutionFilterDialog(QObject* owner, int stdDeviation, const SliderDescription& strength,
                                     DistributionShape shape)
    : FilterDialogBase(owner, std::make_unique<ConvolutionFilter>()), shape_(shape)
{
    slider(0) = stdDeviationSlider(stdDeviation);
    slider(1) = strength;
}

bool ConvolutionFilterDialog::Execute()
{
    return ExecuteDialog();
}

std::unique_ptr<ImageFilter> ConvolutionFilterDialog::CreateFilter() const
{
    return std::make_unique<ConvolutionFilter>();
}

void ConvolutionFilterDialog::SetStdDeviation(ExtendedFloat value)
{
    // The negated comparison also catches NaN, which compares false with everything and so ends at
    // 1.30. In the same way 5 becomes 1.30, 0.2 becomes 0.40, and 0.75 passes through to slider
    // position 75.
    const ExtendedFloat limited = !(value <= 1.30L) ? 1.30L : std::max(value, ExtendedFloat(0.40L));
    slider(0).Value = clampToSlider(Slider(0), roundToInt(limited * 100));
    ApplyToFilter();
}

void ConvolutionFilterDialog::SetPercent(int value)
{
    slider(1).Value = clampToSlider(Slider(1), value);
    ApplyToFilter();
}

void ConvolutionFilterDialog::SetDistributionShape(DistributionShape value)
{
    shape_ = value;
    ApplyToFilter();
}

void ConvolutionFilterDialog::SetUseDistance(bool value)
{
    useDistance_ = value;
    ApplyToFilter();
}

ConvolutionFilter& ConvolutionFilterDialog::GetConvolutionFilter()
{
    // The cast relies on the constructor, which hands a ConvolutionFilter to the base class.
    return static_cast<ConvolutionFilter&>(Filter());
}

void ConvolutionFilterDialog::Prepare()
{
    SetCaption(lookUpMessage(CaptionMessage()));
    slider(0).Caption = lookUpMessage(ImagingMessage::StdDeviation);
    slider(1).Caption = lookUpMessage(ImagingMessage::Strength);
}

QString ConvolutionFilterDialog::ValueText1() const
{
    return twoDecimalsText(GetStdDeviation());
}

QString ConvolutionFilterDialog::ValueText2() const
{
    return QString::number(GetPercent()) + QStringLiteral("%");
}

void ConvolutionFilterDialog::SaveSettings()
{
    // The window has no control for the shape or the distance flag, so a cancelled run cannot have
    // changed them through it and only the sliders are kept.
    saved_ = {Slider(0).Value, Slider(1).Value};
}

void ConvolutionFilterDialog::RestoreSettings()
{
    slider(0).Value = saved_[0];
    slider(1).Value = saved_[1];
}

SharpenFilterDialog::SharpenFilterDialog(QObject* owner)
    : ConvolutionFilterDialog(owner, 75, strengthSlider(10, 100, 10, 50), dsGaussian)
{
    ApplyToFilter();
}

void SharpenFilterDialog::ApplySettings(ImageFilter& filter) const
{
    // The filter is either the dialog's own or one from CreateFilter, and both are
    // ConvolutionFilters; another class here would make the cast undefined.
    static_cast<ConvolutionFilter&>(filter).BuildSharpenKernel(GetDistributionShape(), GetUseDistance(), GetPercent(),
                                                         GetStdDeviation());
}

SmoothFilterDialog::SmoothFilterDialog(QObject* owner)
    : ConvolutionFilterDialog(owner, 130, strengthSlider(10, 100, 10, 100), dsGaussian)
{
    ApplyToFilter();
}

void SmoothFilterDialog::ApplySettings(ImageFilter& filter) const
{
    static_cast<ConvolutionFilter&>(filter).BuildSmoothKernel(GetDistributionShape(), GetUseDistance(), GetPercent(),
                                                        GetStdDeviation());
}

ContourFilterDialog::ContourFilterDialog(QObject* owner)
    : ConvolutionFilterDialog(owner, 100, strengthSlider(100, 1000, 100, 100), dsRect)
{
    SetRadioButtons(true, QString(), QString());
    // The choice has to stand before ApplyToFilter, since ApplySettings reads RadioButton1Checked.
    // The captions stay empty until Prepare.
    SelectRadioButton(false);
    ApplyToFilter();
}

void ContourFilterDialog::ApplySettings(ImageFilter& filter) const
{
    static_cast<ConvolutionFilter&>(filter).BuildContourKernel(GetDistributionShape(), GetUseDistance(),
                                                         RadioButton1Checked(), GetPercent(), GetStdDeviation());
}

void ContourFilterDialog::SetBlackBackground(bool value)
{
    SelectRadioButton(value);
    ApplyToFilter();
}

void ContourFilterDialog::Prepare()
{
    ConvolutionFilterDialog::Prepare();
    // This replaces the captions but not the selection, so a background chosen before Execute is
    // still selected in the window.
    SetRadioButtons(true, lookUpMessage(ImagingMessage::White), lookUpMessage(ImagingMessage::Black));
}

void ContourFilterDialog::SaveSettings()
{
    ConvolutionFilterDialog::SaveSettings();
    savedBlackBk_ = GetBlackBackground();
}

void ContourFilterDialog::RestoreSettings()
{
    ConvolutionFilterDialog::RestoreSettings();
    // Selecting a button does not touch the filter; ExecuteDialog calls ApplyToFilter once the
    // settings are restored.
    SelectRadioButton(savedBlackBk_);
}

} // namespace quiv
