// The size of the PDF file that printing a picture writes at the printer's 1200 dpi, beside Ghostscript's PDF of the same JPEG.
//
//     PrintFileSizeBench photo.jpg [more.jpg ...]
//
// For each picture: its own size, the size of the PDF that Print writes (one
// A4 page, the picture fitted to it) and that of the PDF that Ghostscript's
// viewjpeg.ps writes from a JPEG (which embeds the file as it is), when gs is there.
#include "imaging/ImageLibrary.h"
#include "imaging/PixelGraphic.h"
#include "imaging/Printing.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

qint64 ghostscriptPdfSize(const QString& picture, const QString& pdf)
{
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (gs.isEmpty())
        return -1;
    QProcess process;
    process.start(gs, {QStringLiteral("-q"), QStringLiteral("-dNOSAFER"), QStringLiteral("-sDEVICE=pdfwrite"),
                       QStringLiteral("-o"), pdf, QStringLiteral("viewjpeg.ps"), QStringLiteral("-c"),
                       QStringLiteral("(%1) viewJPEG").arg(picture)});
    return process.waitForFinished(600000) && process.exitCode() == 0 ? QFileInfo(pdf).size() : -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    quiv::InitializeImageLibrary();
    QTemporaryDir out;
    QPrinter& printer = quiv::currentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    std::printf("%-28s %12s %14s %16s\n", "picture", "file bytes", "our PDF bytes", "Ghostscript PDF");
    for (const QString& picture : QCoreApplication::arguments().mid(1)) {
        const QString ours = out.filePath(QStringLiteral("ours.pdf"));
        printer.setOutputFileName(ours);
        quiv::PixelGraphic image;
        image.LoadFromFile(picture);
        image.Print(false, true, nullptr);
        std::printf("%-28s %12lld %14lld %16lld\n", qPrintable(QFileInfo(picture).fileName()),
                    QFileInfo(picture).size(), QFileInfo(ours).size(),
                    ghostscriptPdfSize(picture, out.filePath(QStringLiteral("gs.pdf"))));
    }
    return 0;
}
