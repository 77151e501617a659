// The window of a filter dialog, built at run time, with its live preview machinery.
#pragma once

#include "imaging/filterdialogs/FilterDialogLayout.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QTimer;

namespace quiv {

class PreviewResultWorker;
class PreviewSourceWorker;
class FilterDialogBase;
class ImageView;
class PixelGraphic;

// Built from its dialog's descriptions and laid out by layoutFilterDialog at the
// screen's pixels per inch. With a preview it reduces the source once on a
// worker, and 100 ms after the controls last changed filters the reduced source
// on another worker with a filter of its own.
class FilterDialogWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int PreviewDelayMs = 100;

    explicit FilterDialogWindow(FilterDialogBase& dialog, QWidget* parent = nullptr);
    ~FilterDialogWindow() override;

    int TrackBarPosition(int index) const;
    void SetTrackBarPosition(int index, int position);
    void SetValueText(int index, const QString& text);
    bool CheckBoxChecked() const;
    void SetCheckBoxChecked(bool value);
    bool RadioButtonChecked(int index) const;
    void SetRadioButtonChecked(int index);

    // Reduces the source and arranges the first preview.
    void StartPreview();
    // A control changed: drops the computation in progress and waits 100 ms again.
    void RestartPreview();

    ImageView* PreviewView() const noexcept { return preview_; }
    const PixelGraphic* ReducedSource() const noexcept { return reducedSource_.get(); }
    bool SourceReady() const noexcept { return sourceReady_; }
    // Previews received since the window opened.
    int PreviewsShown() const noexcept { return previewsShown_; }

protected:
    void customEvent(QEvent* event) override;

private:
    struct SliderControls {
        QSlider* trackBar = nullptr;
        QLabel* caption = nullptr;
        QLabel* minimumText = nullptr;
        QLabel* middleText = nullptr;
        QLabel* maximumText = nullptr;
        QLabel* valueText = nullptr;
    };

    FilterDialogShape fittedShape(int pixelsPerInch) const;
    void buildControls();
    void startResultWorker();
    void stopWorkers() noexcept;

    FilterDialogBase& dialog_;
    std::array<SliderControls, 3> sliders_;
    QLabel* note_ = nullptr;
    std::array<QRadioButton*, 2> radioButtons_{};
    QCheckBox* checkBox_ = nullptr;
    ImageView* preview_ = nullptr;
    QFrame* bevel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    std::unique_ptr<PixelGraphic> reducedSource_;
    std::unique_ptr<PreviewSourceWorker> sourceThread_;
    std::unique_ptr<PreviewResultWorker> resultThread_;
    bool sourceReady_ = false;
    QTimer* timer_ = nullptr;
    std::uint64_t generation_ = 0;
    int previewsShown_ = 0;
};

} // namespace quiv
