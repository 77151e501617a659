// The open and save file dialogs for images, with a preview panel and an information panel.
#include "imaging/filedialogs/PreviewDialogs.h"

#include "imaging/FormatRegistry.h"
#include "imaging/ImagingSettings.h"
#include "imaging/filedialogs/PreviewFilters.h"
#include "imaging/view/DisplayCopy.h"
#include "imaging/view/PaintLayout.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace quiv {

namespace {

// A selection must stay unchanged this long before its file is read, so stepping quickly through a
// list doesn't start a load for every file passed.
constexpr int kRestMilliseconds = 150;
constexpr QSize kPreviewPanelSize(156, 144);
constexpr QSize kInfoPanelSize(156, 64);

// An empty face or a zero height keeps the value of the base font. The sign of the height is
// dropped, so -11 and 11 both give 11 pixels, and a weight of 0 is raised to 100.
QFont infoPanelFont(const QFont& base)
{
    const FontDescription& description = PGSettings.InfoPanelFont;
    QFont font = base;
    if (!description.Face.isEmpty())
        font.setFamily(description.Face);
    if (description.Height != 0)
        font.setPixelSize(std::abs(description.Height));
    font.setWeight(QFont::Weight(std::clamp(description.Weight, 100, 900)));
    font.setItalic(description.Italic);
    font.setUnderline(description.Underline);
    font.setStrikeOut(description.StrikeOut);
    return font;
}

} // namespace

// ---- Panels -------------------------------------------------------------------

class FilePreviewPanel : public QWidget {
public:
    explicit FilePreviewPanel(QWidget* parent) : QWidget(parent) { setFixedSize(kPreviewPanelSize); }

    // The panel borrows the pointer. The dialog releases a picture and replaces the pointer within
    // one handler on the GUI thread, so no paint event can come between the two.
    void setPreview(const PixelGraphic* preview)
    {
        preview_ = preview;
        // Without this, clearing the preview would bring back the clock of the previous load.
        clockShown_ = false;
        update();
    }
    void setClock(int stage, int percent)
    {
        clockShown_ = true;
        stage_ = stage;
        percent_ = percent;
        update();
    }
    void setClockVisible(bool value) { clockVisible_ = value; }
    // Leaves out the two-pixel frame on each side: 156 x 144 gives 152 x 140, the same area
    // paintEvent fits the picture into.
    QSize largestPreview() const { return size() - QSize(4, 4); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QPalette& colours = palette();
        const int l = 0, t = 0, r = width(), b = height();
        // A QRect built from two points includes both corners, so this fills columns 2 to 153 and
        // rows 2 to 141 and leaves the frame free.
        painter.fillRect(QRect(QPoint(l + 2, t + 2), QPoint(r - 3, b - 3)), colours.color(QPalette::Button));
        const auto polyline = [&](const QColor& colour, std::initializer_list<QPoint> points) {
            painter.setPen(colour);
            const QPoint* previous = nullptr;
            for (const QPoint& point : points) {
                if (previous)
                    painter.drawLine(*previous, point);
                previous = &point;
            }
        };
        // The four lines form a sunken frame two pixels wide: dark and black at the top and left,
        // white and the button colour at the bottom and right.
        polyline(colours.color(QPalette::Dark), {{l, b - 2}, {l, t}, {r - 2, t}});
        polyline(Qt::black, {{l + 1, b - 3}, {l + 1, t + 1}, {r - 3, t + 1}});
        polyline(Qt::white, {{l, b - 1}, {r - 1, b - 1}, {r - 1, t}});
        polyline(colours.color(QPalette::Button), {{l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t + 1}});
        // A loaded picture takes precedence over the clock, which is drawn just while nothing else
        // can be shown.
        if (preview_ && !preview_->GetEmpty()) {
            const QSize size = PreviewFitSize(QSize(int(preview_->GetWidth()), int(preview_->GetHeight())),
                                              QSize(r - l - 4, b - t - 4));
            // Centres the picture: one of 100 x 50 in the 156 x 144 panel starts at x 28 and y 47.
            preview_->drawOnPainter(painter, QRect((l + r - size.width()) / 2, (t + b - size.height()) / 2, size.width(),
                                              size.height()));
        } else if (clockShown_ && clockVisible_) {
            paintClock(painter, colours);
        }
    }

private:
    void paintClock(QPainter& painter, const QPalette& colours)
    {
        const PixelRect box{-1, -1, width() - 1, height() - 1};
        for (const ProgressClock& clock : progressClocks(box, stage_, percent_, false)) {
            painter.setPen(colours.color(QPalette::Dark));
            painter.setBrush(colours.color(QPalette::Button));
            painter.drawEllipse(QRect(clock.origin.x, clock.origin.y, 15, 15));
            const QPoint centre(clock.centre().x, clock.centre().y);
            painter.drawLine(centre, QPoint(clock.hourHand.x, clock.hourHand.y));
            painter.drawLine(centre, QPoint(clock.minuteHand.x, clock.minuteHand.y));
        }
    }

    const PixelGraphic* preview_ = nullptr;
    bool clockShown_ = false;
    bool clockVisible_ = true;
    int stage_ = 1;
    int percent_ = 0;
};

class ImageInfoPanel : public QWidget {
public:
    explicit ImageInfoPanel(QWidget* parent) : QWidget(parent) { setFixedSize(kInfoPanelSize); }

    void setLines(QStringList lines)
    {
        lines_ = std::move(lines);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (lines_.isEmpty())
            return;
        QPainter painter(this);
        painter.setFont(infoPanelFont(font()));
        const int n = int(lines_.size());
        const int lineHeight = painter.fontMetrics().height();
        // The tops of the lines are spread evenly over the panel height: four lines in 64 pixels
        // start at 0, 16, 32 and 48.
        for (int k = 0; k < n; ++k)
            painter.drawText(QRect(0, k * height() / n, width(), lineHeight), Qt::AlignLeft | Qt::AlignTop, lines_[k]);
    }

private:
    QStringList lines_;
};

// ---- Loader -----------------------------------------------------------------------

bool PreviewProgressThrottle::pass(int percent, std::int64_t milliseconds)
{
    if (!first_ && percent == lastPercent_)
        return false;
    // After 10 percent passed at 1230 ms, 12 percent at 1290 ms is dropped: same tenth of a
    // second, same sixteenth. 16 percent at 1290 ms passes because 16 / 16 differs from 10 / 16,
    // and 12 percent would pass from 1300 ms on.
    if (!first_ && milliseconds / 100 == lastTick_ / 100 && percent / 16 == lastPercent_ / 16)
        return false;
    // The state changes just for reports that pass, so later ones are compared with the last
    // report shown and not with the last one seen.
    first_ = false;
    lastPercent_ = percent;
    lastTick_ = milliseconds;
    return true;
}

// Destroying a std::thread that is still joinable ends the program, so the load is joined first.
FilePreviewLoader::~FilePreviewLoader()
{
    stop();
}

// The earlier load must be joined before thread_ is assigned, since assigning to a joinable
// std::thread terminates the program. The flag is cleared after that join and before the new
// thread starts; otherwise the old load could run on or the new one end at once. The request and
// callbacks are moved or copied into the thread's own function object.
void FilePreviewLoader::start(const Request& request, Ready ready, Progress progress)
{
    stop();
    terminated_ = false;
    thread_ = std::thread([this, request, ready = std::move(ready), progress = std::move(progress)] {
        run(request, ready, progress);
    });
}

// Blocks until run() returns, which happens when the load next looks at the flag. The callbacks
// run on that thread, so they must not wait for the thread calling stop(); the dialog's callbacks
// just queue a call. A second stop() finds nothing to join.
void FilePreviewLoader::stop()
{
    terminated_ = true;
    if (thread_.joinable())
        thread_.join();
}

// Runs on the loader's thread. A missing file, an error or a stop ends it without calling ready,
// and the catch keeps exceptions from leaving the thread function, which would terminate the
// program.
void FilePreviewLoader::run(const Request& request, const Ready& ready, const Progress& progress)
{
    try {
        if (!QFileInfo(request.fileName).isFile())
            return;
        int stage = 1;
        PreviewProgressThrottle throttle;
        // Serves both the reading and the reduction. It holds stage, throttle and the parameters
        // of run() by reference, so raising stage below changes what later reports say.
        const auto report = [&](const void*, int step, int max, bool& abort) {
            if (max > 0) {
                // Widened to 64 bits because step * 100 could overflow an int for large step
                // counts.
                const int percent = int(std::int64_t(step) * 100 / max);
                if (throttle.pass(percent, steadyMilliseconds()))
                    progress(request.generation, stage, percent);
            }
            // Set on every report, including those the throttle drops or that have no max, so a
            // stop request is passed on at the next report.
            abort = terminated_;
        };
        auto picture = std::make_shared<PixelGraphic>();
        picture->SetOnProgress(report);
        picture->SetReadWarningAction(pgwaIgnore);
        picture->SetFastLoad(true);
        picture->LoadFromFile(request.fileName);
        if (terminated_)
            return;
        const QSize size(int(picture->GetWidth()), int(picture->GetHeight()));
        const QSize reduced = PreviewReducedSize(size, request.largest);
        // A picture that already fits comes back with its size unchanged and is handed over as it
        // was read.
        if (reduced != size) {
            ++stage;
            auto small = std::make_shared<PixelGraphic>();
            small->SetOnProgress(report);
            small->SetStretchMode(request.stretchMode);
            // The size must be set before StretchFrom, which fills the target's own width and
            // height.
            small->SetSize(reduced.width(), reduced.height(), ColorResolution::Bits24);
            small->StretchFrom(*picture);
            small->SetOnProgress({});
            picture = std::move(small);
        }
        // The picture outlives run(), while the handler refers to its local variables, so it has
        // to be removed before the picture is handed over.
        picture->SetOnProgress({});
        // A stop may still come just after this test; the dialog then drops the result by its load
        // number.
        if (!terminated_)
            ready(request.generation, std::move(picture));
    } catch (...) {
        // An unreadable file leaves the preview panel empty.
    }
}

// ---- Open dialog --------------------------------------------------------------------

ImageOpenDialog::ImageOpenDialog(QWidget* parent) : QFileDialog(parent)
{
    // Needed for the side panels: Qt's own dialog has a grid layout and child widgets that can be
    // reached from here, a native one does not.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    auto* side = new QWidget(this);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(6, 20, 0, 0);
    previewPanel_ = new FilePreviewPanel(side);
    infoPanel_ = new ImageInfoPanel(side);
    column->addWidget(previewPanel_);
    column->addWidget(infoPanel_);
    column->addStretch();
    // The column count used as an index adds a new column at the right edge, spanning all rows.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(side, 0, grid->columnCount(), grid->rowCount(), 1);
    restTimer_.setSingleShot(true);
    restTimer_.setInterval(kRestMilliseconds);
    connect(&restTimer_, &QTimer::timeout, this, &ImageOpenDialog::readInfoAndStartLoader);
    connect(this, &QFileDialog::currentChanged, this, &ImageOpenDialog::SelectionChanged);
}

// The loader's callbacks use this dialog, so its thread is joined before any member goes away.
// Calls still queued for the dialog are discarded by Qt along with the receiver.
ImageOpenDialog::~ImageOpenDialog()
{
    restTimer_.stop();
    loader_.stop();
}

QString ImageOpenDialog::BuildFilter() const
{
    return BuildOpenFilter(FileFormatReaders());
}

QString ImageOpenDialog::GetFilterExtension(int filterIndex) const
{
    // The registry's order matches the entries of the built-in filter alone, so a caller's own
    // filter has no known extensions.
    return useDefaultFilter_ ? OpenFilterExtension(FileFormatReaders(), filterIndex) : QString();
}

int ImageOpenDialog::CountListedFormats() const
{
    if (!useDefaultFilter_)
        return 0;
    return int(std::count_if(FileFormatReaders().begin(), FileFormatReaders().end(),
                             [](const auto& reader) { return reader->Listed(); }));
}

void ImageOpenDialog::applyFilter()
{
    const QStringList filters = NameFiltersOf(filter_);
    setNameFilters(filters);
    // The index counts from 1; one outside the list leaves the dialog's own choice in place.
    if (filterIndex_ >= 1 && filterIndex_ <= filters.size())
        selectNameFilter(filters[filterIndex_ - 1]);
}

int ImageOpenDialog::currentFilterIndex() const
{
    // indexOf gives -1 for an unknown filter, which becomes 0, meaning no entry.
    return int(nameFilters().indexOf(selectedNameFilter())) + 1;
}

bool ImageOpenDialog::Execute()
{
    infoValid_ = false;
    // BuildFilter is virtual, so the save dialog gets the writers' entries here. The filter set by
    // a caller is overwritten while the default filter is in use.
    if (useDefaultFilter_)
        filter_ = BuildFilter();
    applyFilter();
    if (!fileName_.isEmpty()) {
        const QFileInfo named(fileName_);
        if (named.isAbsolute())
            setDirectory(named.absolutePath());
        selectFile(named.fileName());
        // Starts the information and preview for a preset file without waiting for the user to
        // select something.
        if (named.isFile())
            SelectionChanged(named.absoluteFilePath());
    }
    previewPanel_->setClockVisible(progressClockVisible_);
    const bool accepted = exec() == QDialog::Accepted && !selectedFiles().isEmpty();
    // The timer is stopped first so that it can't start another load. The picture is released
    // afterwards, but info_ and infoValid_ stay readable for the caller.
    restTimer_.stop();
    stopLoading();
    preview_.reset();
    previewPanel_->setPreview(nullptr);
    if (!accepted)
        return false;
    // The name and filter index change on acceptance alone; cancelling keeps the earlier ones.
    fileName_ = selectedFiles().constFirst();
    filterIndex_ = currentFilterIndex();
    return true;
}

// Joining the thread doesn't remove calls it has already queued. The new number makes previewReady
// and loaderProgress ignore them.
void ImageOpenDialog::stopLoading()
{
    ++generation_;
    loader_.stop();
}

// Clears everything belonging to the old file at once, though the new one is read just when the
// timer runs out. Each further change restarts that wait.
void ImageOpenDialog::SelectionChanged(const QString& path)
{
    restTimer_.stop();
    stopLoading();
    preview_.reset();
    infoValid_ = false;
    selected_ = path;
    previewPanel_->setPreview(nullptr);
    infoPanel_->setLines({});
    restTimer_.start();
}

void ImageOpenDialog::readInfoAndStartLoader()
{
    stopLoading();
    preview_.reset();
    previewPanel_->setPreview(nullptr);
    info_ = ImageInfo();
    // The tests run from left to right, so GetImageFileInfo is called just for an existing file; a
    // folder or an empty selection leaves the panels blank.
    infoValid_ = !selected_.isEmpty() && QFileInfo(selected_).isFile() && GetImageFileInfo(selected_, 0, info_);
    // Hiding the information affects these lines alone; the preview is still loaded.
    infoPanel_->setLines(showInfo_ && infoValid_ ? PreviewInfoLines(info_) : QStringList());
    if (!infoValid_)
        return;
    ++loadsStarted_;
    const FilePreviewLoader::Request request{selected_, previewPanel_->largestPreview(), stretchMode_,
                                                               generation_};
    // Both callbacks run on the loader's thread and must not touch widgets, so they queue the work
    // to the dialog's thread. The shared pointer captured in the queued call keeps the picture
    // alive until it is delivered.
    loader_.start(
        request,
        [this](unsigned generation, std::shared_ptr<PixelGraphic> preview) {
            QMetaObject::invokeMethod(
                this, [this, generation, preview] { previewReady(generation, preview); }, Qt::QueuedConnection);
        },
        [this](unsigned generation, int stage, int percent) {
            QMetaObject::invokeMethod(
                this, [this, generation, stage, percent] { loaderProgress(generation, stage, percent); },
                Qt::QueuedConnection);
        });
}

void ImageOpenDialog::previewReady(unsigned generation, std::shared_ptr<PixelGraphic> preview)
{
    if (generation != generation_)
        return;
    preview_ = std::move(preview);
    previewPanel_->setPreview(preview_.get());
}

void ImageOpenDialog::loaderProgress(unsigned generation, int stage, int percent)
{
    // setClock would mark the clock as shown again, so reports count just for the current load and
    // while no picture has arrived.
    if (generation == generation_ && !preview_)
        previewPanel_->setClock(stage, percent);
}

// ---- Save dialog ----------------------------------------------------------------------

ImageSaveDialog::ImageSaveDialog(QWidget* parent) : ImageOpenDialog(parent)
{
    setAcceptMode(QFileDialog::AcceptSave);
    // Replaces the ExistingFile mode set by the base constructor, so that a name not yet on disk
    // can be entered.
    setFileMode(QFileDialog::AnyFile);
    connect(this, &QFileDialog::filterSelected, this, &ImageSaveDialog::TypeChanged);
}

QString ImageSaveDialog::BuildFilter() const
{
    return BuildSaveFilter(FileFormatWriters());
}

QString ImageSaveDialog::GetFilterExtension(int filterIndex) const
{
    return UseDefaultFilter() ? SaveFilterExtension(FileFormatWriters(), filterIndex) : QString();
}

int ImageSaveDialog::CountListedFormats() const
{
    if (!UseDefaultFilter())
        return 0;
    return int(std::count_if(FileFormatWriters().begin(), FileFormatWriters().end(),
                             [](const auto& writer) { return writer->Listed(); }));
}

bool ImageSaveDialog::Execute()
{
    if (UseDefaultFilter()) {
        SetFilter(BuildFilter());
        // A name whose extension belongs to a listed writer selects that type; a result of 0 means
        // no match and keeps the index set earlier.
        if (const int index = SaveFilterIndexOf(FileFormatWriters(), GetFileExtension(FileName())))
            SetFilterIndex(index);
    }
    // Set before the dialog opens, since TypeChanged runs just when the user picks another type.
    // With a caller's own filter the extension is empty and the suffix is cleared.
    setDefaultSuffix(GetFilterExtension(FilterIndex()));
    const bool accepted = ImageOpenDialog::Execute();
    // Adds the extension of the type chosen on acceptance: "photo" saved under a png entry becomes
    // "photo.png".
    if (accepted && UseDefaultFilter() && GetFileExtension(FileName()).isEmpty())
        SetFileName(FileName() + QLatin1Char('.') + GetFilterExtension(FilterIndex()));
    return accepted;
}

void ImageSaveDialog::TypeChanged()
{
    if (!UseDefaultFilter() || fileMode() == QFileDialog::ExistingFiles)
        return;
    // The index is read from the dialog, because FilterIndex() isn't updated until the dialog is
    // accepted.
    const QString ext = GetFilterExtension(currentFilterIndex());
    setDefaultSuffix(ext);
    // This is the object name Qt gives the name box in its own dialog. If it isn't found, just the
    // default suffix follows the type.
    auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!nameBox || ext.isEmpty())
        return;
    QString path = nameBox->text();
    const QString folder = directory().absolutePath();
    // NameForFileType recognises the shown folder in absolute paths alone. "photo.bmp" in /pics
    // becomes "/pics/photo.bmp" and returns as "photo.png" for the type png.
    if (!path.isEmpty() && !QDir::isAbsolutePath(path))
        path = folder + QLatin1Char('/') + path;
    nameBox->setText(NameForFileType(path, folder, ext));
}

} // namespace quiv
