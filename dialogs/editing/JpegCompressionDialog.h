// The JPEG quality dialog: a quality from 1 to 100 on a slider and in an edit.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace quiv {

class JpegCompressionDialog : public QDialog {
public:
    explicit JpegCompressionDialog(QWidget* parent = nullptr);

    // The slider position an edit text moves to: the number, kept within
    // 1..100, or 75 for a text that is no number.
    static int qualityForText(const QString& text);

    QLabel* Label5 = nullptr;
    QLineEdit* QualityEdit = nullptr;
    QSlider* QualityTrack = nullptr;
    QCheckBox* Chksetasdefault = nullptr;

    void takeTypedQuality();
    void confirmTypedQuality();
    void showSliderQuality();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace quiv
