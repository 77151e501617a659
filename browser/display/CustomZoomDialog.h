#pragma once

#include <QDialog>

#include <functional>

class QSlider;
class QSpinBox;

namespace quiv {

// The custom zoom dialog: a spin box for the percentage and a track bar that
// follows it. Each control sets the other, never itself back, so a value the
// track cannot show exactly (352) stays as typed. With live preview every
// change of the value is applied at once and Cancel goes back to the zoom the
// dialog opened with.
class CustomZoomDialog : public QDialog {
    Q_OBJECT
public:
    using ApplyZoom = std::function<void(int zoom)>;

    explicit CustomZoomDialog(QWidget* parent = nullptr);

    QSpinBox* zoomBox() const { return spnzoom_; }
    QSlider* zoomTrack() const { return tbrZoom_; }

    // currentZoom is the zoom to go back to on Cancel.
    void setLivePreview(int currentZoom, ApplyZoom apply);

    void reject() override;

private:
    void syncTrackToBox(int value);
    void syncBoxToTrack(int position);

    QSpinBox* spnzoom_ = nullptr;
    QSlider* tbrZoom_ = nullptr;
    int rememberedZoom_ = 100;
    ApplyZoom applyZoom_;
};

} // namespace quiv
