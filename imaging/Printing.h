#pragma once

#include <QRect>

#include <functional>

class QPrinter;

namespace quiv {

// The program's current printer, through which images and pages are printed;
// made on first use. GUI thread only.
QPrinter& currentPrinter();

// Called with the printer just before each print job of the program begins
// (tests give every job its own output file through it); empty for none.
using PrintJobHook = std::function<void(QPrinter&)>;
void setPrintJobHook(PrintJobHook hook);
void beforePrintJob(QPrinter& printer);

// Where an image of imageWidth × imageHeight pixels is printed on a page of
// pageWidth × pageHeight device pixels whose pixels have the relative width
// aspectX and height aspectY: across the whole width or the whole height,
// centred in the other direction, never beyond the page.
QRect printFitRect(int imageWidth, int imageHeight, int pageWidth, int pageHeight, int aspectX, int aspectY);

} // namespace quiv
