// The convolution filter dialogs without preview: sharpen, smooth and contour.
#pragma once

#include "imaging/filterdialogs/FilterDialog.h"
#include "imaging/ImagingMessages.h"
#include "imaging/filters/ConvolutionFilter.h"

#include <array>

namespace quiv {

// A standard deviation and a strength slider over a ConvolutionFilter whose kernel is
// rebuilt from them and from the distribution shape.
class ConvolutionFilterDialog : public FilterDialogBase {
    Q_OBJECT
public:
    // Shows the dialog modally and returns true for OK; after Cancel the sliders and the kernel
    // are as they were before the call.
    bool Execute();

    // The new filter carries no dialog settings yet: pass it to ApplySettings before use.
    std::unique_ptr<ImageFilter> CreateFilter() const override;

    // 0.40..1.30 in hundredths.
    ExtendedFloat GetStdDeviation() const { return Slider(0).Value / 100.0L; }
    // A value outside the range is limited to it, not refused, and the kernel is rebuilt at once.
    void SetStdDeviation(ExtendedFloat value);
    int GetPercent() const { return Slider(1).Value; }
    void SetPercent(int value);
    DistributionShape GetDistributionShape() const noexcept { return shape_; }
    void SetDistributionShape(DistributionShape value);
    bool GetUseDistance() const noexcept { return useDistance_; }
    void SetUseDistance(bool value);
    // Refers to the filter the dialog owns, so it is valid only as long as the dialog. A kernel
    // built on it directly is replaced at the next setter call or control change.
    ConvolutionFilter& GetConvolutionFilter();

protected:
    // stdDeviation is a slider position in hundredths: 75 stands for 0.75.
    ConvolutionFilterDialog(QObject* owner, int stdDeviation, const SliderDescription& strength,
                      DistributionShape shape);

    void Prepare() override;
    QString ValueText1() const override;
    QString ValueText2() const override;
    void SaveSettings() override;
    void RestoreSettings() override;
    // The window caption's message.
    virtual ImagingMessage CaptionMessage() const = 0;

private:
    // The positions of slider 0 and slider 1 when the run began; they mean something only between
    // SaveSettings and RestoreSettings.
    std::array<int, 2> saved_{};
    DistributionShape shape_;
    bool useDistance_ = true;
};

// Starts with a deviation of 0.75 and a Gaussian shape.
class SharpenFilterDialog : public ConvolutionFilterDialog {
    Q_OBJECT
public:
    explicit SharpenFilterDialog(QObject* owner = nullptr);
    void ApplySettings(ImageFilter& filter) const override;

protected:
    ImagingMessage CaptionMessage() const override { return ImagingMessage::Sharpen; }
};

// Starts with a deviation of 1.30, the upper end of the range, and a Gaussian shape.
class SmoothFilterDialog : public ConvolutionFilterDialog {
    Q_OBJECT
public:
    explicit SmoothFilterDialog(QObject* owner = nullptr);
    void ApplySettings(ImageFilter& filter) const override;

protected:
    ImagingMessage CaptionMessage() const override { return ImagingMessage::Smooth; }
};

// Edges on a white or a black background.
class ContourFilterDialog : public ConvolutionFilterDialog {
    Q_OBJECT
public:
    explicit ContourFilterDialog(QObject* owner = nullptr);
    void ApplySettings(ImageFilter& filter) const override;

    // The second radio button carries the black caption, so true here matches
    // SelectRadioButton(true).
    bool GetBlackBackground() const { return RadioButton2Checked(); }
    void SetBlackBackground(bool value);

protected:
    void Prepare() override;
    ImagingMessage CaptionMessage() const override { return ImagingMessage::Contour; }
    void SaveSettings() override;
    void RestoreSettings() override;

private:
    // Kept apart from saved_, which has room for the two slider positions only.
    bool savedBlackBk_ = false;
};

} // namespace quiv
