#pragma once

#include <QRect>
#include <QString>

class QPainter;
class QPrinter;

namespace quiv {

// The program's current printer, through which images and pages are printed;
// made on first use. GUI thread only.
QPrinter& currentPrinter();

// The pages of one print command. On a printer every page is a job of its
// own; printed into a file, all the pages and copies of the command go into
// one document, which ends with the command (a job of its own would replace
// the file each time). Commands may nest: the outermost one holds the document.
class PrintCommand {
public:
    PrintCommand();
    ~PrintCommand();
    PrintCommand(const PrintCommand&) = delete;
    PrintCommand& operator=(const PrintCommand&) = delete;
};

// Starts a page on the printer: a new job of that title, or the next page of
// the open document of the print command. Null when the job cannot start.
QPainter* beginPrintPage(QPrinter& printer, const QString& jobTitle);
// Ends the page begun last: ends its job unless the page belongs to the
// command's document. False when the job failed.
bool endPrintPage();

// Where an image of imageWidth × imageHeight pixels is printed on a page of
// pageWidth × pageHeight device pixels whose pixels have the relative width
// aspectX and height aspectY: across the whole width or the whole height,
// centred in the other direction, never beyond the page.
QRect printFitRect(int imageWidth, int imageHeight, int pageWidth, int pageHeight, int aspectX, int aspectY);

} // namespace quiv
