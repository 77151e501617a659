// What poppler's command-line tools read from a PDF file: its pages and the pictures embedded in it.
#pragma once

#include <QList>
#include <QSize>
#include <QString>

namespace quiv::test {

struct PdfFile {
    // The size of every page in points, rounded, as pdfinfo reads it; empty when it cannot read the file.
    QList<QSize> pageSizes;
    // The size in pixels of every picture embedded in the file, as pdfimages lists them.
    QList<QSize> imageSizes;
};

PdfFile readPdf(const QString& path);

} // namespace quiv::test
