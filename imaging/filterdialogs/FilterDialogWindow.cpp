// The window of a filter dialog, built at run time, with its live preview machinery.
#include "imaging/filterdialogs/FilterDialogWindow.h"

#include "imaging/ImageFilter.h"
#include "imaging/ImagingMessages.h"
#include "imaging/ImagingSettings.h"
#include "imaging/PixelGraphic.h"
#include "imaging/filterdialogs/FilterDialog.h"
#include "imaging/filterdialogs/FilterDialogLayout.h"
#include "imaging/filterdialogs/PreviewThreads.h"
#include "imaging/view/ImageView.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTimer>

#include <algorithm>

namespace quiv {

namespace {

// A horizontal track bar with ticks below and its neutral position marked.
class NeutralMarkSlider : public QSlider {
public:
    // neutral is a slider value, not a pixel position; the pixel is worked out at each paint, so
    // the mark follows later changes of range or size.
    NeutralMarkSlider(int neutral, QWidget* parent) : QSlider(Qt::Horizontal, parent), neutral_(neutral)
    {
        setTickPosition(QSlider::TicksBelow);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The slider paints itself first, since the mark would otherwise be covered by it.
        QSlider::paintEvent(event);
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
        const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        // The handle's centre travels only the groove's width less one handle, so the mark uses
        // the same span and starts half a handle in. With a groove of 240, a handle of 10 and
        // neutral 0 in -100..100 that gives 5 + 115 = 120, under the centred handle.
        const int span = groove.width() - handle.width();
        const int x = groove.left() + handle.width() / 2
                      + QStyle::sliderPositionFromValue(minimum(), maximum(), neutral_, span);
        QPainter painter(this);
        painter.fillRect(QRect(x - 1, groove.top(), 3, 3), palette().color(QPalette::Highlight));
    }

private:
    int neutral_;
};

// The parent widget owns the label and deletes it.
QLabel* makeLabel(QWidget* parent, const QString& text, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QFont dialogFont(const QFont& fallback)
{
    QFont font = fallback;
    // The font description is optional; without one the family and style of fallback remain.
    if (const auto& described = PGSettings.FilterDialogFont) {
        font.setFamily(described->Face);
        // Limited to the range of Qt's named weights, from Thin (100) to Black (900).
        font.setWeight(static_cast<QFont::Weight>(std::clamp(described->Weight, 100, 900)));
        font.setItalic(described->Italic);
        font.setUnderline(described->Underline);
        font.setStrikeOut(described->StrikeOut);
    }
    // The size is set last and applies in both cases, because the slider text widths are meant for
    // 8 points.
    font.setPointSize(8);
    return font;
}

// The reduced source keeps the source's size when it fits the preview, else
// the largest size of the same shape inside it, and at least one pixel a side.
QSize reducedSize(int width, int height, const QSize& client)
{
    // An empty picture has no shape to keep, and the divisions below would divide by zero.
    if (width <= 0 || height <= 0)
        return {0, 0};
    if (client.width() >= width && client.height() >= height)
        return {width, height};
    // The wider shape is bound by the width, the other by the height. In a 140 x 140 area 1000 x
    // 500 becomes 140 x 70 and 500 x 1000 becomes 70 x 140; 1000 x 2 would round to a height of 0
    // and is kept at 1.
    if (ExtendedFloat(width) / height > ExtendedFloat(client.width()) / client.height())
        return {client.width(), std::max(1, roundToInt(ExtendedFloat(height) * client.width() / width))};
    return {std::max(1, roundToInt(ExtendedFloat(width) * client.height() / height)), client.height()};
}

} // namespace

// Without an explicit parent the window belongs to the component's owner if that is a widget, and
// otherwise has no parent.
FilterDialogWindow::FilterDialogWindow(FilterDialogBase& dialog, QWidget* parent)
    : QDialog(parent ? parent : qobject_cast<QWidget*>(dialog.parent())), dialog_(dialog)
{
    setObjectName(QStringLiteral("FilterDialogForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(dialog.Caption());
    // The font has to be set before buildControls, which measures the texts with it.
    setFont(dialogFont(font()));
    buildControls();
    timer_ = new QTimer(this);
    // Starting a running timer begins the delay again, so a dragged slider leads to one preview
    // after it rests and not to one per step.
    timer_->setSingleShot(true);
    timer_->setInterval(PreviewDelayMs);
    connect(timer_, &QTimer::timeout, this, &FilterDialogWindow::startResultWorker);
    // Centring needs the final size, which buildControls has fixed by now.
    if (QScreen* shown = screen())
        move(shown->availableGeometry().center() - rect().center());
}

FilterDialogWindow::~FilterDialogWindow()
{
    // The workers refer to this window and to reducedSource_, so they have to be finished before
    // any member goes away.
    stopWorkers();
}

FilterDialogShape FilterDialogWindow::fittedShape(int pixelsPerInch) const
{
    // The widths suit the classic 8-point dialog font; a wider font gets the
    // room its texts need, so that no caption or value is cut off.
    FilterDialogShape shape = dialog_.Shape();
    const QFontMetrics metrics(font());
    // Turns measured pixels into the layout's 100-per-inch units, because the layout is scaled
    // back later. The 2 is slack and the 1 makes up for the integer division: an advance of 94 at
    // 96 pixels per inch gives 101, which scales back to 97.
    const auto needed = [&](const QString& text) {
        return (metrics.horizontalAdvance(text) + 2) * 100 / std::max(pixelsPerInch, 1) + 1;
    };
    // One width for all sliders keeps their track bars in line.
    int captionWidth = 0;
    int valueWidth = 0;
    for (int k = 0; k < 3; ++k) {
        const SliderDescription& described = dialog_.Slider(k);
        if (!described.Present)
            continue;
        captionWidth = std::max({captionWidth, described.CaptionWidth, needed(described.Caption)});
        for (const QString& text : {described.MinimumText, described.MaximumText, dialog_.ValueText(k)})
            valueWidth = std::max({valueWidth, described.ValueWidth, needed(text)});
    }
    // The layout gives the note the first slider's caption width, so widening the captions is what
    // makes room for a long note.
    if (!dialog_.Note().isEmpty())
        captionWidth = std::max(captionWidth, needed(dialog_.Note()));
    for (auto& slider : shape.sliders) {
        if (!slider.present)
            continue;
        slider.captionWidth = captionWidth;
        slider.valueWidth = valueWidth;
    }
    return shape;
}

void FilterDialogWindow::buildControls()
{
    // The same resolution goes into fittedShape and into the scaling, so the two conversions
    // cancel out for measured text. Without a screen 96 is assumed.
    const int pixelsPerInch = screen() ? roundToInt(screen()->logicalDotsPerInch()) : 96;
    const FilterDialogGeometry layout = scaledFilterDialogLayout(layoutFilterDialog(fittedShape(pixelsPerInch)), pixelsPerInch);
    for (int k = 0; k < 3; ++k) {
        const SliderDescription& described = dialog_.Slider(k);
        const auto& placed = layout.sliders[std::size_t(k)];
        if (!described.Present || !placed)
            continue;
        SliderControls& controls = sliders_[std::size_t(k)];
        controls.trackBar = new NeutralMarkSlider(described.Neutral, this);
        controls.trackBar->setObjectName(QStringLiteral("TrackBar%1").arg(k + 1));
        // The range comes before the value: QSlider limits a value to its current range, and the
        // default of 0..99 would turn -50 into 0.
        controls.trackBar->setRange(described.Minimum, described.Maximum);
        controls.trackBar->setTickInterval(described.Frequency);
        controls.trackBar->setPageStep(described.Frequency);
        controls.trackBar->setValue(described.Value);
        controls.trackBar->setGeometry(placed->trackBar);
        // Connected after setValue, so filling in the start position does not count as a change by
        // the user.
        connect(controls.trackBar, &QSlider::valueChanged, &dialog_, &FilterDialogBase::UpdateFromControls);
        controls.caption = makeLabel(this, described.Caption, Qt::AlignLeft);
        controls.caption->setGeometry(placed->caption);
        controls.minimumText = makeLabel(this, described.MinimumText, Qt::AlignLeft);
        controls.minimumText->setGeometry(placed->minimumText);
        controls.middleText = makeLabel(this, described.MiddleText, Qt::AlignHCenter);
        controls.middleText->setGeometry(placed->middleText);
        controls.maximumText = makeLabel(this, described.MaximumText, Qt::AlignRight);
        controls.maximumText->setGeometry(placed->maximumText);
        controls.valueText = makeLabel(this, dialog_.ValueText(k), Qt::AlignRight);
        controls.valueText->setObjectName(QStringLiteral("ValueText%1").arg(k + 1));
        controls.valueText->setGeometry(placed->valueText);
    }
    if (layout.preview) {
        preview_ = new ImageView(this);
        preview_->setObjectName(QStringLiteral("Preview"));
        preview_->SetPaletteFor24BitImages(dialog_.GetPaletteFor24BitImages());
        preview_->SetPaletteFor8BitImages(dialog_.GetPaletteFor8BitImages());
        preview_->SetProgressClockBackgroundColor(QColor::fromRgb(colorToRgb(dialog_.GetProgressClockBackgroundColor())));
        preview_->SetProgressClockLineColor(QColor::fromRgb(colorToRgb(dialog_.GetProgressClockLineColor())));
        preview_->SetProgressClockVisible(dialog_.GetProgressClockVisible());
        preview_->SetKeepOldPaintPixelGraphic(true);
        preview_->SetCenter(true);
        preview_->SetBounds(layout.preview->left(), layout.preview->top(), layout.preview->width(),
                            layout.preview->height());
    }
    if (layout.checkBox) {
        checkBox_ = new QCheckBox(dialog_.CheckBoxCaption(), this);
        checkBox_->setObjectName(QStringLiteral("CheckBox"));
        checkBox_->setChecked(dialog_.CheckBoxChecked());
        checkBox_->setGeometry(*layout.checkBox);
        // clicked is emitted for the user and for click(), but not for setChecked, so the start
        // state set above triggers nothing.
        connect(checkBox_, &QCheckBox::clicked, &dialog_, &FilterDialogBase::UpdateFromControls);
    }
    if (layout.radioButton1 && layout.radioButton2) {
        const QRect places[2] = {*layout.radioButton1, *layout.radioButton2};
        const QString captions[2] = {dialog_.RadioButton1Caption(), dialog_.RadioButton2Caption()};
        const bool checked[2] = {dialog_.RadioButton1Checked(), dialog_.RadioButton2Checked()};
        for (int i = 0; i < 2; ++i) {
            radioButtons_[std::size_t(i)] = new QRadioButton(captions[i], this);
            radioButtons_[std::size_t(i)]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
            radioButtons_[std::size_t(i)]->setChecked(checked[i]);
            radioButtons_[std::size_t(i)]->setGeometry(places[i]);
            // Choosing a button changes two of them, but clicked comes once, from the chosen one,
            // when its neighbour is already off. UpdateFromControls therefore reads a consistent
            // pair.
            connect(radioButtons_[std::size_t(i)], &QRadioButton::clicked, &dialog_, &FilterDialogBase::UpdateFromControls);
        }
    }
    if (layout.note) {
        note_ = makeLabel(this, dialog_.Note(), Qt::AlignLeft);
        note_->setGeometry(*layout.note);
    }
    bevel_ = new QFrame(this);
    bevel_->setFrameShape(QFrame::HLine);
    bevel_->setFrameShadow(QFrame::Sunken);
    bevel_->setGeometry(layout.bevel);
    okButton_ = new QPushButton(lookUpMessage(ImagingMessage::OK), this);
    okButton_->setObjectName(QStringLiteral("OKButton"));
    okButton_->setDefault(true);
    okButton_->setGeometry(layout.okButton);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    cancelButton_ = new QPushButton(lookUpMessage(ImagingMessage::Cancel), this);
    cancelButton_->setObjectName(QStringLiteral("CancelButton"));
    cancelButton_->setGeometry(layout.cancelButton);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // The client size is fixed because the controls have absolute positions and would not follow a
    // resize.
    setFixedSize(layout.clientSize);
}

int FilterDialogWindow::TrackBarPosition(int index) const
{
    // An absent slider reports 0, so callers have to check that it is present before they store
    // the answer. An index outside 0..2 throws from at().
    const QSlider* trackBar = sliders_.at(std::size_t(index)).trackBar;
    return trackBar ? trackBar->value() : 0;
}

void FilterDialogWindow::SetTrackBarPosition(int index, int position)
{
    // A new position emits valueChanged, so settings, value text, filter and preview follow as if
    // the user had moved the slider.
    if (QSlider* trackBar = sliders_.at(std::size_t(index)).trackBar)
        trackBar->setValue(position);
}

void FilterDialogWindow::SetValueText(int index, const QString& text)
{
    if (QLabel* label = sliders_.at(std::size_t(index)).valueText)
        label->setText(text);
}

bool FilterDialogWindow::CheckBoxChecked() const
{
    return checkBox_ && checkBox_->isChecked();
}

void FilterDialogWindow::SetCheckBoxChecked(bool value)
{
    // click() toggles, hence the comparison first. It is used instead of setChecked because only a
    // click reaches UpdateFromControls.
    if (checkBox_ && checkBox_->isChecked() != value)
        checkBox_->click();
}

bool FilterDialogWindow::RadioButtonChecked(int index) const
{
    const QRadioButton* button = radioButtons_.at(std::size_t(index));
    return button && button->isChecked();
}

void FilterDialogWindow::SetRadioButtonChecked(int index)
{
    // Clicking a button that is already selected leaves it selected but still runs
    // UpdateFromControls.
    if (QRadioButton* button = radioButtons_.at(std::size_t(index)))
        button->click();
}

void FilterDialogWindow::StartPreview()
{
    // An existing source worker shows that the preview was started, so a second call does nothing.
    if (!preview_ || sourceThread_)
        return;
    reducedSource_ = std::make_unique<PixelGraphic>();
    const PixelGraphic* source = dialog_.SourceImage();
    const QSize size = source ? reducedSize(source->GetWidth(), source->GetHeight(), preview_->contentsRect().size())
                              : QSize(0, 0);
    // The picture gets its size before the worker that receives it is started.
    reducedSource_->SetSize(size.width(), size.height(), ColorResolution::Bits24);
    resultThread_ = std::make_unique<PreviewResultWorker>();
    // Without a source picture there is no worker to report SourceReady, and the preview area
    // stays without a result.
    if (!source)
        return;
    // The worker holds references to the caller's picture and to reducedSource_; both have to
    // outlive it, which stopWorkers ensures by waiting for it.
    sourceThread_ = std::make_unique<PreviewSourceWorker>(this, *source, *reducedSource_);
    sourceThread_->Resume();
}

void FilterDialogWindow::RestartPreview()
{
    // The run under way belongs to old settings, so it is told to end now; its successor starts
    // when the timer has run its full delay without another change.
    if (resultThread_)
        resultThread_->Terminate();
    timer_->start();
}

void FilterDialogWindow::startResultWorker()
{
    // A control may move while the source is still being reduced. Nothing is lost by returning,
    // because the SourceReady message calls RestartPreview itself.
    if (!sourceReady_)
        return;
    // The old worker is destroyed before the new one is made, so two result workers never exist
    // side by side.
    resultThread_.reset();
    // The worker gets a filter of its own with the settings as they are now. The dialog's filter
    // cannot serve, since UpdateFromControls may rewrite it while the worker runs.
    std::unique_ptr<ImageFilter> filter = dialog_.CreateFilter();
    dialog_.ApplySettings(*filter);
    // The number is raised before it is handed over, so the newest worker carries the same value
    // as generation_ until the next one starts.
    resultThread_ = std::make_unique<PreviewResultWorker>(this, *reducedSource_, std::move(filter), ++generation_);
    resultThread_->Resume();
}

void FilterDialogWindow::customEvent(QEvent* event)
{
    if (event->type() != FilterPreviewMessage::EventType)
        return QDialog::customEvent(event);
    auto* preview = static_cast<FilterPreviewMessage*>(event);
    if (preview->Kind() == FilterPreviewMessage::SourceReady) {
        sourceReady_ = true;
        // The first result takes the same path as later ones, delay included, and so picks up
        // changes made in the meantime.
        RestartPreview();
    } else if (preview->Generation() == generation_) {
        // A result can still be waiting in the event queue when a newer worker has started. If
        // generation 3 arrives while generation_ is 4, it is neither counted nor shown.
        ++previewsShown_;
        preview_->SetPixelGraphic(preview->TakeResult());
    }
}

void FilterDialogWindow::stopWorkers() noexcept
{
    // Both workers are told to end before either is waited for, so they wind down at the same
    // time. The null tests cover a window whose preview was never started.
    if (resultThread_)
        resultThread_->Terminate();
    if (sourceThread_)
        sourceThread_->Terminate();
    if (resultThread_)
        resultThread_->WaitFor();
    if (sourceThread_)
        sourceThread_->WaitFor();
    // The workers go before reducedSource_, because both of them refer to that picture.
    resultThread_.reset();
    sourceThread_.reset();
    reducedSource_.reset();
}

} // namespace quiv
