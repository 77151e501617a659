// The filter dialog component: one owned filter, up to three sliders, a check box and two radio buttons.
#pragma once

#include "imaging/Color.h"
#include "imaging/PixelGraphic.h"
#include "imaging/filterdialogs/FilterDialogLayout.h"
#include "imaging/view/DisplayCopy.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>

namespace quiv {

class FilterDialogWindow;
class ImageFilter;

// One slider of a filter dialog: its range, ticks, neutral mark, texts and position.
struct SliderDescription {
    bool Present = false;
    int Minimum = 0;
    int Maximum = 0;
    int Frequency = 1;
    int Neutral = 0;
    int CaptionWidth = 0;
    QString Caption;
    QString MinimumText;
    QString MiddleText;
    QString MaximumText;
    int ValueWidth = 0;
    int Value = 0;
};

// Texts right of a slider: sign ("+", "±" for 0 or the minus of the number),
// the value and a unit.
QString signedValueText(int value, const QString& unit);
// A factor or a position / 100 with two decimals ("0.20", "2.24").
QString twoDecimalsText(ExtendedFloat value);
// The contrast and gamma factor of a slider position: 5^(p / 100) to two decimals.
ExtendedFloat factorOfPosition(int position);

// A non-visual component that owns one filter and keeps it in step with its
// settings. Execute builds the window, shows it modally and on Cancel puts the
// settings (and the filter) back as they were.
class FilterDialogBase : public QObject {
    Q_OBJECT
public:
    ~FilterDialogBase() override;

    ImageFilter& Filter() noexcept { return *filter_; }
    // The window while Execute runs, else nullptr.
    FilterDialogWindow* RunningWindow() const noexcept { return form_; }

    const SliderDescription& Slider(int index) const { return sliders_.at(std::size_t(index)); }
    bool HasPreview() const noexcept { return preview_; }
    const QString& Caption() const noexcept { return caption_; }
    const QString& Note() const noexcept { return note_; }
    bool CheckBoxPresent() const noexcept { return checkBoxPresent_; }
    bool CheckBoxChecked() const noexcept { return checkBoxChecked_; }
    const QString& CheckBoxCaption() const noexcept { return checkBoxCaption_; }
    bool RadioButtonsPresent() const noexcept { return radioPresent_; }
    bool RadioButton1Checked() const noexcept { return radio1Checked_; }
    bool RadioButton2Checked() const noexcept { return radio2Checked_; }
    const QString& RadioButton1Caption() const noexcept { return radio1Caption_; }
    const QString& RadioButton2Caption() const noexcept { return radio2Caption_; }
    const PixelGraphic* SourceImage() const noexcept { return source_; }

    // What the window shows, for its layout.
    FilterDialogShape Shape() const;
    // The text right of slider index (0..2).
    QString ValueText(int index) const;

    // Handed to the preview view.
    Color GetProgressClockBackgroundColor() const noexcept { return progressClockBkColor_; }
    void SetProgressClockBackgroundColor(Color value) noexcept { progressClockBkColor_ = value; }
    Color GetProgressClockLineColor() const noexcept { return progressClockLineColor_; }
    void SetProgressClockLineColor(Color value) noexcept { progressClockLineColor_ = value; }
    bool GetProgressClockVisible() const noexcept { return progressClockVisible_; }
    void SetProgressClockVisible(bool value) noexcept { progressClockVisible_ = value; }
    PaletteFor24BitImages GetPaletteFor24BitImages() const noexcept { return palette24_; }
    void SetPaletteFor24BitImages(PaletteFor24BitImages value) noexcept { palette24_ = value; }
    PaletteFor8BitImages GetPaletteFor8BitImages() const noexcept { return palette8_; }
    void SetPaletteFor8BitImages(PaletteFor8BitImages value) noexcept { palette8_ = value; }

    // A new filter of the dialog's class, and the settings written into a filter.
    virtual std::unique_ptr<ImageFilter> CreateFilter() const = 0;
    virtual void ApplySettings(ImageFilter& filter) const = 0;

    // Reads every control of the running window back, brings the filter up to
    // date and tells the preview.
    void UpdateFromControls();

protected:
    FilterDialogBase(QObject* owner, std::unique_ptr<ImageFilter> filter);

    bool ExecuteDialog();
    // Writes the settings into the dialog's own filter.
    void ApplyToFilter();

    virtual void Prepare();
    virtual QString ValueText1() const;
    virtual QString ValueText2() const;
    virtual QString ValueText3() const;
    virtual void SaveSettings() = 0;
    virtual void RestoreSettings() = 0;

    SliderDescription& slider(int index) { return sliders_.at(std::size_t(index)); }
    void SetPreview(bool value) noexcept { preview_ = value; }
    void SetCaption(const QString& value) { caption_ = value; }
    void SetNote(const QString& value) { note_ = value; }
    void SetCheckBox(bool present, bool checked, const QString& caption);
    void SetCheckBoxChecked(bool value) noexcept { checkBoxChecked_ = value; }
    void SetRadioButtons(bool present, const QString& caption1, const QString& caption2);
    // Selects the second radio button when second is set, else the first.
    void SelectRadioButton(bool second) noexcept;
    void SetSourceImage(const PixelGraphic* source) noexcept { source_ = source; }

private:
    friend class FilterDialogWindow;

    std::unique_ptr<ImageFilter> filter_;
    FilterDialogWindow* form_ = nullptr;
    std::array<SliderDescription, 3> sliders_;
    QString note_;
    QString caption_;
    bool preview_ = false;
    bool checkBoxPresent_ = false;
    bool checkBoxChecked_ = false;
    QString checkBoxCaption_;
    bool radioPresent_ = false;
    bool radio1Checked_ = false;
    QString radio1Caption_;
    bool radio2Checked_ = false;
    QString radio2Caption_;
    const PixelGraphic* source_ = nullptr;
    std::function<void()> settingsChanged_;
    Color progressClockBkColor_;
    Color progressClockLineColor_;
    bool progressClockVisible_ = false;
    PaletteFor24BitImages palette24_ = pOptimized252Sys16;
    PaletteFor8BitImages palette8_ = pOptimized252Sys16;
};

// A filter dialog with a live preview of the filtered source image.
class PreviewFilterDialog : public FilterDialogBase {
    Q_OBJECT
public:
    // Shows the dialog over source; true for OK.
    bool Execute(const PixelGraphic& source);

protected:
    using FilterDialogBase::FilterDialogBase;
};

} // namespace quiv
