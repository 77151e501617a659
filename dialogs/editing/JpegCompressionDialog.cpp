// The JPEG quality dialog: a quality from 1 to 100 on a slider and in an edit.
#include "dialogs/editing/JpegCompressionDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace quiv {

namespace {
// The start value of both the edit and the slider, so they agree before any signal is sent.
constexpr int kStartQuality = 80;
// Used when the typed text is no whole number, which includes an empty edit.
constexpr int kNoNumberQuality = 75;
} // namespace

JpegCompressionDialog::JpegCompressionDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("JPEG Compression Setting"));
    Label5 = new QLabel(QStringLiteral("What compression setting would you like to use for this image?"), this);
    Label5->setWordWrap(true);
    QualityEdit = new QLineEdit(QString::number(kStartQuality), this);
    QualityEdit->setMaxLength(3);
    // The edit takes focus by a click, not by the Tab key.
    QualityEdit->setFocusPolicy(Qt::ClickFocus);
    QualityEdit->setMaximumWidth(48);
    QualityEdit->setToolTip(QStringLiteral("The image quality in percent; 75% is recommended"));
    QualityTrack = new QSlider(Qt::Horizontal, this);
    QualityTrack->setRange(1, 100);
    QualityTrack->setValue(kStartQuality);
    QualityTrack->setTickPosition(QSlider::TicksBelow);
    QualityTrack->setTickInterval(1);
    QualityTrack->setToolTip(QStringLiteral("Move to the left for smaller files, to the right for better pictures; "
                                            "75% is recommended"));
    Chksetasdefault = new QCheckBox(QStringLiteral("Do not prompt me.  Always use this setting when saving JPEGs"), this);

    auto* qualityRow = new QHBoxLayout;
    qualityRow->addWidget(new QLabel(QStringLiteral("Image Quality:"), this));
    qualityRow->addWidget(QualityEdit);
    qualityRow->addWidget(new QLabel(QStringLiteral("% "), this));
    qualityRow->addStretch();
    auto* ends = new QHBoxLayout;
    ends->addWidget(new QLabel(QStringLiteral("Small File/Low Quality"), this));
    ends->addStretch();
    ends->addWidget(new QLabel(QStringLiteral("Larger File/High Quality"), this));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole)->setEnabled(false);

    auto* column = new QVBoxLayout(this);
    column->addWidget(Label5);
    column->addLayout(qualityRow);
    column->addWidget(QualityTrack);
    column->addLayout(ends);
    column->addWidget(Chksetasdefault);
    column->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // textEdited reports the user's typing but not setText, so the text written by
    // showSliderQuality does not come back here as input.
    connect(QualityEdit, &QLineEdit::textEdited, this, &JpegCompressionDialog::takeTypedQuality);
    connect(QualityTrack, &QSlider::valueChanged, this, &JpegCompressionDialog::showSliderQuality);
    QualityEdit->installEventFilter(this);
}

// Turns typed text into a value the slider accepts: "250" gives 100, "0" and "-5" give 1, and
// "abc" or an empty text gives 75. Spaces around the number are ignored.
int JpegCompressionDialog::qualityForText(const QString& text)
{
    bool number = false;
    const qlonglong value = text.trimmed().toLongLong(&number);
    if (!number)
        return kNoNumberQuality;
    return int(std::clamp<qlonglong>(value, 1, 100));
}

void JpegCompressionDialog::takeTypedQuality()
{
    QualityTrack->setValue(qualityForText(QualityEdit->text()));
    // Needed when the slider does not move and so sends no signal: with the slider at 1, typing
    // "0" yields 1 again, and this call replaces the "0" in the edit. It runs on each edit, so the
    // text shown is always the quality that will be used.
    showSliderQuality();
}

void JpegCompressionDialog::confirmTypedQuality()
{
    takeTypedQuality();
}

// The slider holds the quality that callers read; the edit only mirrors it.
void JpegCompressionDialog::showSliderQuality()
{
    QualityEdit->setText(QString::number(QualityTrack->value()));
}

bool JpegCompressionDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Enter takes the typed quality, then goes on to the dialog's OK button.
    if (watched == QualityEdit && event->type() == QEvent::KeyPress) {
        // The cast is valid because the event type was checked just above.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            confirmTypedQuality();
    }
    // Passing the event on, rather than returning true, leaves the key press alive so that it can
    // still reach the default button.
    return QDialog::eventFilter(watched, event);
}

} // namespace quiv
