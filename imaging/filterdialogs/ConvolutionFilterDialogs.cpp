// The convolution filter dialogs without preview: sharpen, smooth and contour.
#include "imaging/filterdialogs/ConvolutionFilterDialogs.h"

#include "imaging/ImagingMessages.h"
#include "imaging/filterdialogs/SliderKinds.h"

namespace quiv {

TConvFilterDialog::TConvFilterDialog(QObject* owner, int stdDeviation, const TSliderDescription& strength,
                                     TDistributionShape shape)
    : TFilterDialog(owner, std::make_unique<TConvFilter>()), shape_(shape)
{
    slider(0) = stdDeviationSlider(stdDeviation);
    slider(1) = strength;
}

bool TConvFilterDialog::Execute()
{
    return ExecuteDialog();
}

std::unique_ptr<TPGFilter> TConvFilterDialog::CreateFilter() const
{
    return std::make_unique<TConvFilter>();
}

void TConvFilterDialog::SetStdDeviation(Extended value)
{
    const Extended limited = !(value <= 1.30L) ? 1.30L : std::max(value, Extended(0.40L));
    slider(0).Value = clampToSlider(Slider(0), roundToInt(limited * 100));
    ApplyToFilter();
}

void TConvFilterDialog::SetPercent(int value)
{
    slider(1).Value = clampToSlider(Slider(1), value);
    ApplyToFilter();
}

void TConvFilterDialog::SetDistributionShape(TDistributionShape value)
{
    shape_ = value;
    ApplyToFilter();
}

void TConvFilterDialog::SetUseDistance(bool value)
{
    useDistance_ = value;
    ApplyToFilter();
}

TConvFilter& TConvFilterDialog::GetConvFilter()
{
    return static_cast<TConvFilter&>(Filter());
}

void TConvFilterDialog::Prepare()
{
    SetCaption(pgMessage(CaptionMessage()));
    slider(0).Caption = pgMessage(PGMsg::StdDeviation);
    slider(1).Caption = pgMessage(PGMsg::Strength);
}

QString TConvFilterDialog::ValueText1() const
{
    return twoDecimalsText(GetStdDeviation());
}

QString TConvFilterDialog::ValueText2() const
{
    return QString::number(GetPercent()) + QStringLiteral("%");
}

void TConvFilterDialog::SaveSettings()
{
    saved_ = {Slider(0).Value, Slider(1).Value};
}

void TConvFilterDialog::RestoreSettings()
{
    slider(0).Value = saved_[0];
    slider(1).Value = saved_[1];
}

TSharpenFilterDialog::TSharpenFilterDialog(QObject* owner)
    : TConvFilterDialog(owner, 75, strengthSlider(10, 100, 10, 50), dsGaussian)
{
    ApplyToFilter();
}

void TSharpenFilterDialog::ApplySettings(TPGFilter& filter) const
{
    static_cast<TConvFilter&>(filter).BuildSharpenKernel(GetDistributionShape(), GetUseDistance(), GetPercent(),
                                                         GetStdDeviation());
}

TSmoothFilterDialog::TSmoothFilterDialog(QObject* owner)
    : TConvFilterDialog(owner, 130, strengthSlider(10, 100, 10, 100), dsGaussian)
{
    ApplyToFilter();
}

void TSmoothFilterDialog::ApplySettings(TPGFilter& filter) const
{
    static_cast<TConvFilter&>(filter).BuildSmoothKernel(GetDistributionShape(), GetUseDistance(), GetPercent(),
                                                        GetStdDeviation());
}

TContourFilterDialog::TContourFilterDialog(QObject* owner)
    : TConvFilterDialog(owner, 100, strengthSlider(100, 1000, 100, 100), dsRect)
{
    SetRadioButtons(true, QString(), QString());
    SelectRadioButton(false);
    ApplyToFilter();
}

void TContourFilterDialog::ApplySettings(TPGFilter& filter) const
{
    static_cast<TConvFilter&>(filter).BuildContourKernel(GetDistributionShape(), GetUseDistance(),
                                                         RadioButton1Checked(), GetPercent(), GetStdDeviation());
}

void TContourFilterDialog::SetBlackBk(bool value)
{
    SelectRadioButton(value);
    ApplyToFilter();
}

void TContourFilterDialog::Prepare()
{
    TConvFilterDialog::Prepare();
    SetRadioButtons(true, pgMessage(PGMsg::White), pgMessage(PGMsg::Black));
}

void TContourFilterDialog::SaveSettings()
{
    TConvFilterDialog::SaveSettings();
    savedBlackBk_ = GetBlackBk();
}

void TContourFilterDialog::RestoreSettings()
{
    TConvFilterDialog::RestoreSettings();
    SelectRadioButton(savedBlackBk_);
}

} // namespace quiv
