// The filter dialog component: one owned filter, up to three sliders, a check box and two radio buttons.
#include "imaging/filterdialogs/FilterDialog.h"

#include "imaging/ImageFilter.h"
#include "imaging/ImagingMath.h"
#include "imaging/ImagingMessages.h"
#include "imaging/filterdialogs/FilterDialogWindow.h"

#include <QGuiApplication>
#include <QPalette>

namespace quiv {

// Keeps an owned filter in step with a dialog's settings and runs that dialog modally.
// ExecuteDialog saves the settings, lets the subclass prepare its texts and then builds the
// window, which reads them from this component. While the window runs, a control change comes back
// through UpdateFromControls: the controls are copied into the settings, the subclass's
// ApplySettings writes these into the filter, and a callback restarts the preview if there is one.
// Cancel puts the saved settings back and applies them again.
QString signedValueText(int value, const QString& unit)
{
    QString sign;
    // A negative number brings its own minus, so 5 gives "+5%" and -5 gives "-5%" with the unit
    // "%".
    if (value > 0)
        sign = QStringLiteral("+");
    else if (value == 0)
        sign = lookUpMessage(ImagingMessage::PlusMinus);
    return sign + QString::number(value) + unit;
}

QString twoDecimalsText(ExtendedFloat value)
{
    // The third decimal is cut off, not rounded: 0.75 becomes "0.751" and then "0.75", while 2.238
    // becomes "2.239" and then "2.23".
    return QString::number(double(value + 0.001L), 'f', 3).chopped(1);
}

ExtendedFloat factorOfPosition(int position)
{
    // Position 50 gives 2.236, times 100 rounded to 224, hence 2.24; -100 gives 0.20 and 0 gives
    // 1.
    return roundHalfEven(Pow(5, position / 100.0L) * 100) / 100.0L;
}

FilterDialogBase::FilterDialogBase(QObject* owner, std::unique_ptr<ImageFilter> filter)
    : QObject(owner), filter_(std::move(filter))
{
    const QPalette colours = QGuiApplication::palette();
    progressClockBkColor_ = rgbToColor(colours.color(QPalette::Button).rgb());
    progressClockLineColor_ = rgbToColor(colours.color(QPalette::Dark).rgb());
}

// Defined here because deleting the filter needs the complete ImageFilter, which the header only
// declares.
FilterDialogBase::~FilterDialogBase() = default;

FilterDialogShape FilterDialogBase::Shape() const
{
    FilterDialogShape shape;
    for (std::size_t k = 0; k < 3; ++k)
        shape.sliders[k] = {sliders_[k].Present, sliders_[k].CaptionWidth, sliders_[k].ValueWidth};
    shape.preview = preview_;
    shape.checkBox = checkBoxPresent_;
    shape.radioButtons = radioPresent_;
    shape.note = !note_.isEmpty();
    return shape;
}

QString FilterDialogBase::ValueText(int index) const
{
    switch (index) {
    case 0: return ValueText1();
    case 1: return ValueText2();
    default: return ValueText3();
    }
}

QString FilterDialogBase::ValueText1() const
{
    return signedValueText(sliders_[0].Value, QStringLiteral("%"));
}

QString FilterDialogBase::ValueText2() const
{
    return signedValueText(sliders_[1].Value, QStringLiteral("%"));
}

QString FilterDialogBase::ValueText3() const
{
    return signedValueText(sliders_[2].Value, QStringLiteral("%"));
}

void FilterDialogBase::Prepare() {}

void FilterDialogBase::SetCheckBox(bool present, bool checked, const QString& caption)
{
    checkBoxPresent_ = present;
    checkBoxChecked_ = checked;
    checkBoxCaption_ = caption;
}

void FilterDialogBase::SetRadioButtons(bool present, const QString& caption1, const QString& caption2)
{
    radioPresent_ = present;
    radio1Caption_ = caption1;
    radio2Caption_ = caption2;
}

void FilterDialogBase::SelectRadioButton(bool second) noexcept
{
    radio1Checked_ = !second;
    radio2Checked_ = second;
}

void FilterDialogBase::ApplyToFilter()
{
    ApplySettings(*filter_);
}

void FilterDialogBase::UpdateFromControls()
{
    if (form_) {
        // All positions are read before any text is made, so a ValueText override sees the new
        // position of every slider.
        for (int k = 0; k < 3; ++k)
            if (sliders_[std::size_t(k)].Present)
                sliders_[std::size_t(k)].Value = form_->TrackBarPosition(k);
        for (int k = 0; k < 3; ++k)
            if (sliders_[std::size_t(k)].Present)
                form_->SetValueText(k, ValueText(k));
        // The window answers false for a check box it does not have; without this test that would
        // overwrite the stored flag.
        if (checkBoxPresent_)
            checkBoxChecked_ = form_->CheckBoxChecked();
        if (radioPresent_) {
            radio1Checked_ = form_->RadioButtonChecked(0);
            radio2Checked_ = form_->RadioButtonChecked(1);
        }
    }
    ApplyToFilter();
    if (settingsChanged_)
        settingsChanged_();
}

bool FilterDialogBase::ExecuteDialog()
{
    // Saving comes before Prepare, so a saved setting that a Prepare override changes is also put
    // back on Cancel.
    SaveSettings();
    Prepare();
    bool accepted = false;
    {
        FilterDialogWindow form(*this);
        form_ = &form;
        if (preview_) {
            settingsChanged_ = [&form] { form.RestartPreview(); };
            form.StartPreview();
        }
        accepted = form.exec() == QDialog::Accepted;
        // The callback refers to the local window, so it and form_ are cleared before the block
        // ends and destroys that window.
        settingsChanged_ = nullptr;
        form_ = nullptr;
    }
    // OK needs no step of its own, since control changes have already been applied to the filter
    // as they came.
    if (!accepted) {
        RestoreSettings();
        ApplyToFilter();
    }
    return accepted;
}

bool PreviewFilterDialog::Execute(const PixelGraphic& source)
{
    // The picture is only borrowed for the run. The window and its workers are gone when
    // ExecuteDialog returns, so the pointer can then be cleared.
    SetSourceImage(&source);
    const bool accepted = ExecuteDialog();
    SetSourceImage(nullptr);
    return accepted;
}

} // namespace quiv
