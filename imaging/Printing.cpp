/*
 * Prints an image on the program's shared printer. TPixelGraphic::Print optionally shows the
 * dialog, sets the page orientation, names the job and runs the hook, then opens a painter and
 * draws the image into the rectangle that printFitRect works out. The printer is created on first
 * use and deleted by a Qt post routine; the orientation is restored on leaving Print, also by an
 * exception.
 */
#include "imaging/Printing.h"

#include "imaging/PGExceptions.h"
#include "imaging/PGMessages.h"
#include "imaging/PixelGraphic.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace quiv {

namespace {

QString printJobTitle(const TPixelGraphic& image)
{
    // The shift is done in 64 bits, so a depth of 32 still gives a positive count; 24 bits give
    // 16777216.
    const qint64 colors = qint64(1) << image.GetBitCount();
    return QStringLiteral("%1 Graphic %2x%3x%4")
        .arg(QGuiApplication::applicationDisplayName())
        .arg(image.GetWidth())
        .arg(image.GetHeight())
        .arg(colors);
}

// Puts the printer's orientation back when the print ends, however it ends.
class OrientationKeeper {
public:
    explicit OrientationKeeper(QPrinter& printer)
        : printer_(printer), orientation_(printer.pageLayout().orientation())
    {
    }
    ~OrientationKeeper() { printer_.setPageOrientation(orientation_); }
    OrientationKeeper(const OrientationKeeper&) = delete;
    OrientationKeeper& operator=(const OrientationKeeper&) = delete;

private:
    QPrinter& printer_;
    QPageLayout::Orientation orientation_;
};

} // namespace

namespace {
QPrinter* theCurrentPrinter = nullptr;
PrintJobHook thePrintJobHook;

// The printer goes with the application object, before the print plugins do.
void freeCurrentPrinter()
{
    delete theCurrentPrinter;
    theCurrentPrinter = nullptr;
}
} // namespace

QPrinter& currentPrinter()
{
    if (!theCurrentPrinter) {
        theCurrentPrinter = new QPrinter(QPrinter::HighResolution);
        // Registered only when a printer is made, so each printer is deleted once.
        qAddPostRoutine(freeCurrentPrinter);
    }
    return *theCurrentPrinter;
}

void setPrintJobHook(PrintJobHook hook)
{
    thePrintJobHook = std::move(hook);
}

void beforePrintJob(QPrinter& printer)
{
    if (thePrintJobHook)
        thePrintJobHook(printer);
}

// Image sizes and aspects must be positive, since they are divisors here; Print returns early for
// an empty image.
QRect printFitRect(int imageWidth, int imageHeight, int pageWidth, int pageHeight, int aspectX, int aspectY)
{
    // The image's ratio against the page's true ratio (PW × ax) / (PH × ay),
    // compared without division.
    const bool fillsWidth = std::int64_t(imageWidth) * pageHeight * aspectY
                            >= std::int64_t(imageHeight) * pageWidth * aspectX;
    // With square pixels, a 400 × 200 image on a 1000 × 2000 page compares 800000 with 200000 and
    // fills the width: h is 500, top is 750.
    if (fillsWidth) {
        const int h = roundToInt(Extended(pageWidth) * (Extended(imageHeight) / imageWidth) * aspectX / aspectY);
        const int top = (pageHeight - h) / 2;
        // The height is taken from the margin, not from h, so both margins are equal. An h of 501
        // on a page 2000 high gives top 749 and a height of 502.
        return QRect(0, top, pageWidth, pageHeight - 2 * top);
    }
    const int w = roundToInt(Extended(pageHeight) * (Extended(imageWidth) / imageHeight) * aspectY / aspectX);
    const int left = (pageWidth - w) / 2;
    return QRect(left, 0, pageWidth - 2 * left, pageHeight);
}

void TPixelGraphic::Print(bool showDialog, bool autoOrientation, QWidget* owner)
{
    if (width_ <= 0 || height_ <= 0)
        return;
    QPrinter& printer = currentPrinter();
    if (showDialog) {
        QPrintDialog dialog(&printer, owner);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    // Declared before the painter, so it is destroyed after it: the orientation goes back only
    // once the painter is gone.
    OrientationKeeper keeper(printer);
    // A square image keeps the orientation the printer already has.
    if (autoOrientation && width_ != height_)
        printer.setPageOrientation(width_ > height_ ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(printJobTitle(*this));
    // Must precede painter.begin, which starts the job; the hook can still change the printer's
    // settings, such as its output file.
    beforePrintJob(printer);
    QPainter painter;
    if (!painter.begin(&printer))
        throw EPixelGraphic(pgMessage(PGMsg::Failed, QStringLiteral("Print")));
    // A device pixel's relative width and height go as the other axis' resolution.
    const QRect target = printFitRect(width_, height_, printer.width(), printer.height(),
                                      printer.logicalDpiY(), printer.logicalDpiX());
    Draw(painter, target);
    // Finishing the job can fail too, so the result is checked here and not left to the painter's
    // destructor.
    if (!painter.end())
        throw EPixelGraphic(pgMessage(PGMsg::Failed, QStringLiteral("Print")));
}

} // namespace quiv
