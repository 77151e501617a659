#include "imaging/Printing.h"

#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"
#include "imaging/PixelGraphic.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace quiv {

namespace {

QString printJobTitle(const PixelGraphic& image)
{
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

// A picture smaller than its place on the page goes to the printer at its own
// resolution, and the printer scales it: resampled to the printer's
// resolution first, it would only make the print file many times larger.
void drawForPrinting(PixelGraphic& image, QPainter& painter, const QRect& target)
{
    if (target.width() <= image.GetWidth() && target.height() <= image.GetHeight()) {
        image.Draw(painter, target);
        return;
    }
    QImage own;
    image.SaveToBitmap(own);
    painter.drawImage(target, own);
}

} // namespace

namespace {
QPrinter* theCurrentPrinter = nullptr;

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

namespace {

// The painter of the page being printed, and of the document that the
// running print commands fill when they print into a file.
struct OpenPrint {
    QPainter painter;
    QPrinter* printer = nullptr;
    int commands = 0;
};

OpenPrint& openPrint()
{
    static OpenPrint print;
    return print;
}

bool keepsDocumentOpen(const QPrinter& printer)
{
    return openPrint().commands > 0 && !printer.outputFileName().isEmpty();
}

} // namespace

PrintCommand::PrintCommand()
{
    ++openPrint().commands;
}

PrintCommand::~PrintCommand()
{
    OpenPrint& print = openPrint();
    if (--print.commands == 0 && print.painter.isActive())
        print.painter.end();
}

QPainter* beginPrintPage(QPrinter& printer, const QString& jobTitle)
{
    OpenPrint& print = openPrint();
    if (print.painter.isActive()) {
        if (print.printer == &printer && keepsDocumentOpen(printer) && printer.newPage())
            return &print.painter;
        print.painter.end();
    }
    printer.setDocName(jobTitle);
    if (!print.painter.begin(&printer))
        return nullptr;
    print.printer = &printer;
    return &print.painter;
}

bool endPrintPage()
{
    OpenPrint& print = openPrint();
    if (!print.painter.isActive())
        return false;
    if (keepsDocumentOpen(*print.printer))
        return true;
    return print.painter.end();
}

QRect printFitRect(int imageWidth, int imageHeight, int pageWidth, int pageHeight, int aspectX, int aspectY)
{
    // The image's ratio against the page's true ratio (PW × ax) / (PH × ay),
    // compared without division.
    const bool fillsWidth = std::int64_t(imageWidth) * pageHeight * aspectY
                            >= std::int64_t(imageHeight) * pageWidth * aspectX;
    if (fillsWidth) {
        const int h = roundToInt(ExtendedFloat(pageWidth) * (ExtendedFloat(imageHeight) / imageWidth) * aspectX / aspectY);
        const int top = (pageHeight - h) / 2;
        return QRect(0, top, pageWidth, pageHeight - 2 * top);
    }
    const int w = roundToInt(ExtendedFloat(pageHeight) * (ExtendedFloat(imageWidth) / imageHeight) * aspectY / aspectX);
    const int left = (pageWidth - w) / 2;
    return QRect(left, 0, pageWidth - 2 * left, pageHeight);
}

void PixelGraphic::Print(bool showDialog, bool autoOrientation, QWidget* owner)
{
    if (width_ <= 0 || height_ <= 0)
        return;
    QPrinter& printer = currentPrinter();
    if (showDialog) {
        QPrintDialog dialog(&printer, owner);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    OrientationKeeper keeper(printer);
    if (autoOrientation && width_ != height_)
        printer.setPageOrientation(width_ > height_ ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter* painter = beginPrintPage(printer, printJobTitle(*this));
    if (!painter)
        throw PixelGraphicError(lookUpMessage(ImagingMessage::Failed, QStringLiteral("Print")));
    // A device pixel's relative width and height go as the other axis' resolution.
    const QRect target = printFitRect(width_, height_, printer.width(), printer.height(),
                                      printer.logicalDpiY(), printer.logicalDpiX());
    drawForPrinting(*this, *painter, target);
    if (!endPrintPage())
        throw PixelGraphicError(lookUpMessage(ImagingMessage::Failed, QStringLiteral("Print")));
}

} // namespace quiv
