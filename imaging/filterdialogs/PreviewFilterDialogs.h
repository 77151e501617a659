// The filter dialogs with a live preview: RGB, HSV, brightness/contrast/gamma and greyscale.
#pragma once

#include "imaging/filterdialogs/FilterDialog.h"

#include <array>

namespace quiv {

class BrightnessContrastGammaFilter;
class GrayLevelFilter;
class HSVTableFilter;
class RGBTableFilter;

// The base of the RGB and HSV dialogs: three slider positions.
class ThreeTableFilterDialog : public PreviewFilterDialog {
    Q_OBJECT
protected:
    using PreviewFilterDialog::PreviewFilterDialog;
    void SaveSettings() override;
    void RestoreSettings() override;
    // Sets slider index to value and writes it into the filter.
    void setPosition(int index, int value);

private:
    std::array<int, 3> saved_{};
};

// Red, green and blue each moved by -100..100 % of the full range.
class RGBFilterDialog : public ThreeTableFilterDialog {
    Q_OBJECT
public:
    explicit RGBFilterDialog(QObject* owner = nullptr);

    std::unique_ptr<ImageFilter> CreateFilter() const override;
    void ApplySettings(ImageFilter& filter) const override;

    int GetRed() const { return Slider(0).Value; }
    int GetGreen() const { return Slider(1).Value; }
    int GetBlue() const { return Slider(2).Value; }
    void SetRed(int value) { setPosition(0, value); }
    void SetGreen(int value) { setPosition(1, value); }
    void SetBlue(int value) { setPosition(2, value); }
    RGBTableFilter& GetRGBFilter();

protected:
    void Prepare() override;
};

// Hue turned by -180..180 degrees, saturation and value moved by -100..100 %.
class HSVFilterDialog : public ThreeTableFilterDialog {
    Q_OBJECT
public:
    explicit HSVFilterDialog(QObject* owner = nullptr);

    std::unique_ptr<ImageFilter> CreateFilter() const override;
    void ApplySettings(ImageFilter& filter) const override;

    int GetH() const { return Slider(0).Value; }
    int GetS() const { return Slider(1).Value; }
    int GetV() const { return Slider(2).Value; }
    // Brought into -180..180 by whole turns.
    void SetH(int value);
    void SetS(int value) { setPosition(1, value); }
    void SetV(int value) { setPosition(2, value); }
    HSVTableFilter& GetHSVFilter();

protected:
    void Prepare() override;
    QString ValueText1() const override;
};

// Brightness in percent, contrast and gamma as factors 0.2..5, on RGB or the luma alone.
class BrightnessContrastGammaDialog : public PreviewFilterDialog {
    Q_OBJECT
public:
    explicit BrightnessContrastGammaDialog(QObject* owner = nullptr);

    std::unique_ptr<ImageFilter> CreateFilter() const override;
    void ApplySettings(ImageFilter& filter) const override;

    int GetBrightness() const { return Slider(0).Value; }
    void SetBrightness(int value);
    ExtendedFloat GetContrast() const;
    void SetContrast(ExtendedFloat value);
    ExtendedFloat GetGamma() const;
    void SetGamma(ExtendedFloat value);
    bool GetUseY() const { return RadioButton2Checked(); }
    void SetUseY(bool value);
    BrightnessContrastGammaFilter& GetBrightnessContrastGammaFilter();

protected:
    void Prepare() override;
    QString ValueText2() const override;
    QString ValueText3() const override;
    void SaveSettings() override;
    void RestoreSettings() override;

private:
    std::array<int, 3> saved_{};
    bool savedUseY_ = false;
};

// Grey with or without the RGB weights.
class GrayLevelFilterDialog : public PreviewFilterDialog {
    Q_OBJECT
public:
    explicit GrayLevelFilterDialog(QObject* owner = nullptr);

    std::unique_ptr<ImageFilter> CreateFilter() const override;
    void ApplySettings(ImageFilter& filter) const override;

    bool GetRGBWeighting() const { return CheckBoxChecked(); }
    void SetRGBWeighting(bool value);
    GrayLevelFilter& GetGrayScaleFilter();

protected:
    void Prepare() override;
    void SaveSettings() override;
    void RestoreSettings() override;

private:
    bool saved_ = true;
};

} // namespace quiv
