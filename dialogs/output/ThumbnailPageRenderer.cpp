// The thumbnail page renderer: the current list as captioned thumbnails on
// printed pages, as sheet images, or as one small JPEG file per picture.
#include "dialogs/output/ThumbnailPageRenderer.h"

#include "browser/commands/Favourites.h"
#include "browser/listing/BrowseList.h"
#include "browser/mainwindow/MainWindow.h"
#include "dialogs/editing/ConversionDialog.h"
#include "dialogs/output/PrintProgressDialog.h"
#include "dialogs/output/ThumbnailLoader.h"
#include "dialogs/editing/InsertionProgressDialog.h"
#include "foundation/core/AppCaption.h"
#include "foundation/files/FileRoutines.h"
#include "imaging/PixelCanvas.h"
#include "imaging/PixelGraphic.h"
#include "imaging/Printing.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace quiv {

namespace {

// Walks the window's current list and turns it into printed thumbnail pages, sheet images or small
// JPEG files. renderThumbnailPages clears the shared run flags and starts a ThumbnailPageRun,
// whose loop renders pages until the list index next_ reaches the end. Pages and sheets share
// drawPageItems, which fills one page from next_ onwards, so the next page picks up where it
// stopped; the file mode goes through the list in a single call. Cancelling travels through the
// shared flags: the steps test them between items and return early, and the run then gives false.
constexpr int kFolderMode = 3;

// The handlers catch this as a std::exception and do not show its text, so it is treated like a
// failure inside a library call.
struct ThumbnailRunError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The run's settings and cursor, put back however the run ends.
class RunSurroundings {
public:
    // Must be built before the run changes the JPEG quality, since the value read here is the one
    // put back.
    explicit RunSurroundings(Settings& settings)
        : settings_(settings), quality_(settings.number(Setting::DefaultJPEGQuality))
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~RunSurroundings()
    {
        settings_.setNumber(Setting::DefaultJPEGQuality, quality_);
        QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore the override cursor a second time.
    RunSurroundings(const RunSurroundings&) = delete;
    RunSurroundings& operator=(const RunSurroundings&) = delete;

private:
    Settings& settings_;
    int quality_;
};

bool isJpegName(const QString& file)
{
    const QString ext = QFileInfo(file).suffix().toUpper();
    return ext == QLatin1String("JPG") || ext == QLatin1String("JPEG");
}

// The largest "Arial" size from 32 down to 2 at which the text fits inside the box.
QFont fittedFont(const QString& text, QSize box, QPaintDevice& device)
{
    QFont font(QStringLiteral("Arial"));
    for (int size = 32; size > 2; --size) {
        font.setPointSize(size);
        // Measuring for the target device takes its resolution into account. The comparison is
        // strict, so a text exactly as wide as the box goes one size down; size 2 is used without
        // measuring.
        const QFontMetrics metrics(font, &device);
        if (metrics.horizontalAdvance(text) < box.width() && metrics.height() < box.height())
            return font;
    }
    font.setPointSize(2);
    return font;
}

// A band of text: the given size, filled with the background, the text at
// `left` (or centred over centreWidth when that is above 0).
QImage textBand(const QString& text, QSize size, const QColor& background, const QColor& colour, int centreWidth)
{
    QImage band(size, QImage::Format_RGB32);
    if (band.isNull())
        return band;
    band.fill(background);
    QPainter painter(&band);
    const QFont font = fittedFont(text, size, band);
    painter.setFont(font);
    painter.setPen(colour);
    int left = 0;
    // With a centreWidth of 100, a text 60 wide starts at 50 - 30 = 20; a text wider than
    // centreWidth starts at 0 instead of being cut on the left.
    if (centreWidth > 0)
        left = std::max(0, centreWidth / 2 - QFontMetrics(font, &band).horizontalAdvance(text) / 2);
    painter.drawText(QRect(left, 0, size.width() - left, size.height()), Qt::AlignLeft | Qt::AlignTop, text);
    return band;
}

// One run over the list, used for a single call of run(). It keeps references to the window, the
// request, the report and the list, so all of them must outlive it.
class ThumbnailPageRun {
public:
    ThumbnailPageRun(MainWindow& window, const ThumbnailPageRequest& request, ThumbnailRunReport& report)
        : window_(window), request_(request), report_(report), flags_(thumbnailRunFlags()),
          list_(*window.currentList()), folderMode_(window.browseMode() == kFolderMode),
          geometry_(ThumbnailPageGeometry::of(request.mode, request.width, request.height, request.across,
                                              request.down))
    {
    }

    bool run();

private:
    // ListEnded means that only thumbnail side files were left, and Halted that the user cancelled
    // at the load question. A failing item is reported by an exception instead.
    enum class ItemResult { Drawn, ListEnded, Halted };

    bool errorMuted() const { return window_.fileCommands().flags().errorMute; }
    void muteErrors() { window_.fileCommands().flags().errorMute = true; }
    // The item error question; false when the user answered No.
    bool askIgnoreError();
    void renderPage();
    void PrintThumbnailPage();
    void RenderSheetImage();
    void WriteThumbnailFiles();
    void drawPageItems(QPainter& page);
    ItemResult drawItem(QPainter& page);
    void drawTitle(QPainter& page, const QString& text);
    QString listTitle() const;
    QColor pageBackground() const;
    QColor pageText() const;
    ThumbnailCellRequest cellRequest() const;
    QString uniqueThumbnailTarget(const QString& path) const;
    void passTime(bool stepProgress);

    MainWindow& window_;
    const ThumbnailPageRequest& request_;
    ThumbnailRunReport& report_;
    ThumbnailRunFlags& flags_;
    BrowseList& list_;
    const bool folderMode_;
    const ThumbnailPageGeometry geometry_;
    // Index of the item in hand, carried from page to page. drawItem moves it over side files, and
    // the item loops move it past each item they finish or ignore.
    int next_ = 0;
    int page_ = 0;
    int sheet_ = 1;
    // Top left corner of the next thumbnail, with its caption right above; run() sets both back
    // for each page.
    int x_ = 0;
    int y_ = 0;
    // Targets saved so far in this run; a failed save is not entered.
    QSet<QString> written_;
};

bool ThumbnailPageRun::askIgnoreError()
{
    const PromptAnswer answer =
        ask(appCaption(),
            QStringLiteral("An error was encountered whilst processing one of your thumbnails.  The file may be "
                           "missing or corrupt.  Do you want to ignore this error and continue processing?"),
            PromptIcon::Warning, PromptButtons::YesNoAll, PromptAnswer::Yes);
    // All counts as a yes and also mutes the question for the rest of this run.
    if (answer == PromptAnswer::All)
        muteErrors();
    return answer != PromptAnswer::No;
}

bool ThumbnailPageRun::run()
{
    // One empty slot for each list entry keeps the report's indexes equal to the list's; entries
    // without a thumbnail file keep the empty string.
    report_.thumbnailFiles = QStringList(list_.count(), QString());
    if (request_.mode != ThumbnailPageMode::ThumbnailFiles)
        flags_.headerHeight = geometry_.headerHeight;
    // Stands outside the try block, so the setting and the cursor are put back only after the
    // handler below has shown its message.
    RunSurroundings surroundings(window_.settings());
    try {
        // Saving a sheet takes no quality argument here, so the answer goes through the settings
        // for the length of the run. Thumbnail files pass their quality directly.
        if (request_.mode == ThumbnailPageMode::SheetImages && isJpegName(request_.fileName))
            window_.settings().setNumber(
                Setting::DefaultJPEGQuality,
                ConversionDialog::askJpegQuality(
                    QStringLiteral("What compression setting would you like to use for these images?"), &window_));
        // An empty list skips the loop and counts as a completed run.
        while (next_ < list_.count()) {
            ++page_;
            x_ = geometry_.firstX();
            y_ = geometry_.firstY();
            const int first = next_;
            try {
                renderPage();
            } catch (const std::exception&) {
                if (flags_.cancelled())
                    return false;
                // Ignoring the error helps only when the page had moved on: a failure after items
                // 0 to 11 continues at 12, while one before the first item is drawn leaves next_
                // equal to first and ends the run.
                if (!errorMuted() && !askIgnoreError())
                    return false;
            }
            // Gives a waiting click on a cancel button the chance to set its flag before the test
            // below.
            QCoreApplication::processEvents();
            // A page that got no further would only start over at the same item.
            if (flags_.cancelled() || next_ == first)
                return false;
        }
        return true;
    } catch (const std::exception&) {
        tell(appCaption(), QStringLiteral("Quiv Viewer encountered an error whilst processing your thumbnails"),
             PromptIcon::Warning);
        return false;
    }
}

void ThumbnailPageRun::renderPage()
{
    switch (request_.mode) {
    case ThumbnailPageMode::PrintedPages:
        PrintThumbnailPage();
        break;
    case ThumbnailPageMode::SheetImages:
        RenderSheetImage();
        break;
    case ThumbnailPageMode::ThumbnailFiles:
        WriteThumbnailFiles();
        break;
    }
}

// ---- Printed pages and sheets ---------------------------------------------------

QColor ThumbnailPageRun::pageBackground() const
{
    return request_.mode == ThumbnailPageMode::SheetImages ? flags_.sheetBackground : QColor(Qt::white);
}

QColor ThumbnailPageRun::pageText() const
{
    return request_.mode == ThumbnailPageMode::SheetImages ? flags_.sheetText : QColor(Qt::black);
}

ThumbnailCellRequest ThumbnailPageRun::cellRequest() const
{
    ThumbnailCellRequest cell;
    cell.mode = request_.mode;
    cell.box = QSize(geometry_.boxWidth, geometry_.boxHeight);
    // Passed in every mode, but drawCell uses it only for sheet images.
    cell.background = flags_.sheetBackground;
    cell.missingPicture = window_.errorThumbFile();
    cell.invalidPicture = window_.nonSupportedFormatThumbFile();
    return cell;
}

QString ThumbnailPageRun::listTitle() const
{
    if (folderMode_)
        return QStringLiteral("All images in ") + window_.folderTreePath();
    const QString name = window_.favouritesListComboBox()->currentText();
    if (name == QLatin1String(Favourites::kDefaultList))
        return QStringLiteral("Selected Favorites");
    return QStringLiteral("All Favorites in ") + name;
}

void ThumbnailPageRun::drawTitle(QPainter& page, const QString& text)
{
    const QSize size(geometry_.titleWidth(), geometry_.titleHeight());
    // The band is the header less 20 pixels, so a page under 294 pixels high gets no title: 280 /
    // 14 - 20 = 0.
    if (size.isEmpty())
        return;
    const QImage band = textBand(text, size, pageBackground(), pageText(), 0);
    page.drawImage(QRect(QPoint(geometry_.titleLeft(), geometry_.titleTop()), size), band);
}

// Called after each item so that the windows repaint and a cancel request can come in during a
// long page.
void ThumbnailPageRun::passTime(bool stepProgress)
{
    if (stepProgress)
        InsertionProgressDialog::stepActive();
    QCoreApplication::processEvents();
}

// Draws the item at next_ with its caption and leaves next_ on it; the caller moves on. A thrown
// exception means that this item failed, not the page.
ThumbnailPageRun::ItemResult ThumbnailPageRun::drawItem(QPainter& page)
{
    QString path = list_.item(next_);
    // Side files are passed over only when a folder is listed; in a favourites list they are drawn
    // like other pictures.
    while (folderMode_ && isThumbnailSideFile(path)) {
        InsertionProgressDialog::stepActive();
        // next_ now equals the list's count, so the outer loop in run() ends as well.
        if (++next_ >= list_.count())
            return ItemResult::ListEnded;
        path = list_.item(next_);
    }
    if (path.isEmpty())
        throw ThumbnailRunError("empty list entry");
    const std::optional<QImage> cell = LoadThumbnail(path, cellRequest());
    if (!cell)
        return ItemResult::Halted;
    const int textHeight = geometry_.captionTextHeight();
    const QSize captionSize(geometry_.boxWidth, textHeight);
    if (!captionSize.isEmpty()) {
        // A null cell has width 0, which turns centring off: the caption starts at the left edge
        // and no picture is drawn below it.
        const QImage caption =
            textBand(thumbnailCaption(path), captionSize, pageBackground(), pageText(), cell->width());
        // The caption ends exactly at y_, where the thumbnail begins; firstY() leaves room for it
        // above the first row.
        page.drawImage(QRect(QPoint(x_, y_ - textHeight), captionSize), caption);
    }
    page.drawImage(QRect(QPoint(x_, y_), cell->size()), *cell);
    return ItemResult::Drawn;
}

void ThumbnailPageRun::drawPageItems(QPainter& page)
{
    const bool sheets = request_.mode == ThumbnailPageMode::SheetImages;
    for (;;) {
        if (flags_.cancelled())
            return;
        try {
            const ItemResult result = drawItem(page);
            if (result == ItemResult::ListEnded)
                return;
            if (result == ItemResult::Halted) {
                flags_.printingAbort = true;
                return;
            }
        } catch (const std::exception&) {
            // An abort that came in while the item was being drawn ends the page without asking
            // about the error.
            if (flags_.printingAbort)
                return;
            if (!errorMuted() && !askIgnoreError()) {
                flags_.printingAbort = true;
                return;
            }
        }
        // An ignored item gets here too: it leaves its cell blank but still advances, so a bad
        // file is not tried again.
        ++next_;
        passTime(sheets);
        if (next_ >= list_.count())
            return;
        // On a page of 800 × 1400 with 4 × 5 cells, x runs 12, 208, 404, 600; the next, 796, would
        // end at 967 and wraps. y runs from 164 in steps of 256 to 1188; the next row at 1444 does
        // not fit, so the page is full after 20 items.
        x_ += geometry_.boxWidth + geometry_.gap;
        if (x_ + geometry_.boxWidth > geometry_.width) {
            x_ = geometry_.firstX();
            y_ += geometry_.boxHeight + geometry_.captionHeight;
        }
        if (y_ + geometry_.boxHeight > geometry_.height)
            return;
    }
}

void ThumbnailPageRun::PrintThumbnailPage()
{
    // A local guard whose destructor runs on every way out, exceptions included, so the progress
    // dialog does not keep the printer as its running job after the page.
    struct PageEnd {
        int page;
        ~PageEnd()
        {
            PrintProgressDialog::setPrintingJob(nullptr);
            PrintProgressDialog::tellActive(QStringLiteral("Completed printing of thumbnail page #%1.").arg(page));
        }
    } pageEnd{page_};
    const QString title = appCaption() + QStringLiteral(" Thumbnails: ") + listTitle();
    QPrinter& printer = currentPrinter();
    // In full colour the page is composed in memory and printed as one picture; otherwise titles
    // and cells are painted straight onto the printer.
    if (flags_.fullColour) {
        QImage composed(geometry_.width, geometry_.height, QImage::Format_RGB32);
        if (composed.isNull())
            throw ThumbnailRunError("page too large");
        composed.fill(Qt::white);
        {
            // The inner block ends the painter before the finished image is read.
            QPainter painter(&composed);
            drawTitle(painter, title);
            drawPageItems(painter);
        }
        if (flags_.cancelled())
            return;
        PixelGraphic page;
        page.LoadFromBitmap(composed);
        page.Print(false, false, &window_);
        releaseCanvasContexts();
        ++report_.printedPages;
        return;
    }
    QPainter* painter = beginPrintPage(printer, QStringLiteral("Thumbnail Sheets"));
    if (!painter)
        throw ThumbnailRunError("the print job could not start");
    PrintProgressDialog::setPrintingJob(&printer);
    drawTitle(*painter, title);
    drawPageItems(*painter);
    // Aborting applies only to a job that is still active.
    if (flags_.cancelled() && printer.printerState() == QPrinter::Active)
        printer.abort();
    // endPrintPage() stands first so that it also runs for a cancelled page; with the operands
    // swapped, that page would stay open. Only a page that ended well and was not cancelled is
    // counted.
    if (endPrintPage() && !flags_.cancelled())
        ++report_.printedPages;
}

void ThumbnailPageRun::RenderSheetImage()
{
    QImage composed(geometry_.width, geometry_.height, QImage::Format_RGB32);
    if (composed.isNull())
        throw ThumbnailRunError("sheet too large");
    composed.fill(flags_.sheetBackground);
    // The number moves on here, before drawing: the first sheet has the plain file name, the
    // second "002" before the extension.
    const QString file = sheetFileName(request_.fileName, sheet_++);
    {
        QPainter painter(&composed);
        drawTitle(painter, request_.heading);
        drawPageItems(painter);
    }
    // A cancelled sheet is not written: a file of its name stays as it was.
    if (flags_.cancelled())
        return;
    // saveWorkingImage is given the window, not a picture, so the sheet has to be put into the
    // window's working image. Whatever that held before is replaced, and it is left empty
    // afterwards.
    std::unique_ptr<PixelGraphic>& sheet = window_.workingImage();
    sheet = std::make_unique<PixelGraphic>();
    try {
        sheet->LoadFromBitmap(composed);
        // A failed save sets stop instead of throwing, so the page handler in run() does not see
        // an exception and its question is not asked for it.
        if (ConversionDialog::saveWorkingImage(window_, file))
            report_.sheetFiles << file;
        else
            flags_.stop = true;
    } catch (const std::exception&) {
        tell(QString(), QStringLiteral("Error"), PromptIcon::None);
        flags_.stop = true;
    }
    sheet.reset();
    releaseCanvasContexts();
}

// ---- Thumbnail files -----------------------------------------------------------------

// The image's thumbnail name ("_thb" before ".jpg"), beside it or in the
// request's folder; a name this run gave another image or that a file already
// has gets a number before "_thb".
QString ThumbnailPageRun::uniqueThumbnailTarget(const QString& path) const
{
    // Only the last suffix is dropped, so a.b.jpg leads to a.b_thb.jpg.
    QString root = QFileInfo(path).path() + QLatin1Char('/') + QFileInfo(path).completeBaseName();
    // An across of -1 marks fileName as the target folder. The geometry is not affected, as this
    // mode does not use across there.
    if (request_.across == -1) {
        QString folder = request_.fileName;
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        root = folder + QFileInfo(path).completeBaseName();
    }
    const auto taken = [this](const QString& name) { return written_.contains(name) || nameTaken(name); };
    QString target = root + QLatin1String("_thb.jpg");
    // With a.jpg and a.png in one folder, the first takes a_thb.jpg and the second a_2_thb.jpg;
    // numbers go up until a name is free.
    for (int number = 2; taken(target); ++number)
        target = root + QStringLiteral("_%1_thb.jpg").arg(number);
    return target;
}

void ThumbnailPageRun::WriteThumbnailFiles()
{
    // A quality below 1 means none has been chosen. The answer stays in the shared flags, which
    // renderThumbnailPages does not clear of it, so a later run can go on without asking.
    if (flags_.thumbnailQuality < 1)
        flags_.thumbnailQuality = ConversionDialog::askJpegQuality(
            QStringLiteral("What compression setting would you like to use for these thumbnails?"), &window_);
    // Handles the whole remaining list in one call, so the loop in run() normally goes round just
    // once in this mode.
    for (; next_ < list_.count(); ++next_) {
        if (flags_.cancelled())
            return;
        // Declared outside the try block so that the handler can tell a side file from a real
        // failure.
        bool sideFile = false;
        try {
            const QString path = list_.item(next_);
            if (path.isEmpty())
                throw ThumbnailRunError("empty list entry");
            sideFile = folderMode_ && isThumbnailSideFile(path);
            // Thrown to skip the item: the handler steps the progress and, seeing sideFile, asks
            // nothing.
            if (sideFile)
                throw ThumbnailRunError("thumbnail side file");
            const std::optional<QImage> cell = LoadThumbnail(path, cellRequest());
            if (!cell) {
                flags_.printingAbort = true;
                return;
            }
            passTime(true);
            // Nothing could be drawn and the user chose to go on, so the report's slot stays
            // empty.
            if (cell->isNull())
                continue;
            PixelGraphic image;
            image.LoadFromBitmap(*cell);
            const QString target = uniqueThumbnailTarget(path);
            if (ConversionDialog::saveAsJpeg(image, target, flags_.thumbnailQuality, true)) {
                written_.insert(target);
                report_.thumbnailFiles[next_] = target;
            } else {
                // Only sets the flag; the test at the head of the next round decides whether the
                // loop ends.
                flags_.stop = true;
            }
            releaseCanvasContexts();
        } catch (const std::exception&) {
            InsertionProgressDialog::stepActive();
            if (!sideFile && !errorMuted() && !askIgnoreError()) {
                flags_.printingAbort = true;
                return;
            }
        }
    }
}

} // namespace

ThumbnailRunFlags& thumbnailRunFlags()
{
    // One set for the whole program, so colours and quality keep their values from one run to the
    // next.
    static ThumbnailRunFlags flags;
    return flags;
}

bool renderThumbnailPages(MainWindow& window, const ThumbnailPageRequest& request, ThumbnailRunReport* report)
{
    ThumbnailRunFlags& flags = thumbnailRunFlags();
    flags.stop = false;
    flags.printingAbort = false;
    // An answer of All holds for one run only, so the question comes back in the next.
    window.fileCommands().flags().errorMute = false;
    // Stands in when the caller wants no report, so the run can write to it without testing a
    // pointer.
    ThumbnailRunReport ownReport;
    ThumbnailPageRun run(window, request, report ? *report : ownReport);
    // The pages of a call printed into a file form one document.
    const PrintCommand printedPages;
    return run.run();
}

} // namespace quiv
