// The convolution filter dialogs without preview: sharpen, smooth and contour.
#pragma once

#include "imaging/filterdialogs/FilterDialog.h"
#include "imaging/ImagingMessages.h"
#include "imaging/filters/ConvolutionFilter.h"

#include <array>

namespace quiv {

// A standard deviation and a strength slider over a TConvFilter whose kernel is
// rebuilt from them and from the distribution shape.
class TConvFilterDialog : public TFilterDialog {
    Q_OBJECT
public:
    bool Execute();

    std::unique_ptr<TPGFilter> CreateFilter() const override;

    // 0.40..1.30 in hundredths.
    Extended GetStdDeviation() const { return Slider(0).Value / 100.0L; }
    void SetStdDeviation(Extended value);
    int GetPercent() const { return Slider(1).Value; }
    void SetPercent(int value);
    TDistributionShape GetDistributionShape() const noexcept { return shape_; }
    void SetDistributionShape(TDistributionShape value);
    bool GetUseDistance() const noexcept { return useDistance_; }
    void SetUseDistance(bool value);
    TConvFilter& GetConvFilter();

protected:
    TConvFilterDialog(QObject* owner, int stdDeviation, const TSliderDescription& strength,
                      TDistributionShape shape);

    void Prepare() override;
    QString ValueText1() const override;
    QString ValueText2() const override;
    void SaveSettings() override;
    void RestoreSettings() override;
    // The window caption's message.
    virtual PGMsg CaptionMessage() const = 0;

private:
    std::array<int, 2> saved_{};
    TDistributionShape shape_;
    bool useDistance_ = true;
};

class TSharpenFilterDialog : public TConvFilterDialog {
    Q_OBJECT
public:
    explicit TSharpenFilterDialog(QObject* owner = nullptr);
    void ApplySettings(TPGFilter& filter) const override;

protected:
    PGMsg CaptionMessage() const override { return PGMsg::Sharpen; }
};

class TSmoothFilterDialog : public TConvFilterDialog {
    Q_OBJECT
public:
    explicit TSmoothFilterDialog(QObject* owner = nullptr);
    void ApplySettings(TPGFilter& filter) const override;

protected:
    PGMsg CaptionMessage() const override { return PGMsg::Smooth; }
};

// Edges on a white or a black background.
class TContourFilterDialog : public TConvFilterDialog {
    Q_OBJECT
public:
    explicit TContourFilterDialog(QObject* owner = nullptr);
    void ApplySettings(TPGFilter& filter) const override;

    bool GetBlackBk() const { return RadioButton2Checked(); }
    void SetBlackBk(bool value);

protected:
    void Prepare() override;
    PGMsg CaptionMessage() const override { return PGMsg::Contour; }
    void SaveSettings() override;
    void RestoreSettings() override;

private:
    bool savedBlackBk_ = false;
};

} // namespace quiv
