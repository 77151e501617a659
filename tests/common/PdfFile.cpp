// Runs poppler's pdfinfo and pdfimages over a PDF file and reads their listings.
#include "common/PdfFile.h"

#include <QProcess>
#include <QRegularExpression>

#include <cmath>

#include <gtest/gtest.h>

namespace quiv::test {

namespace {

// Returns the tool's standard output, or an empty string after recording a test failure.
// ADD_FAILURE does not end the test, so readPdf goes on and its lists stay empty. At least one
// argument is needed, since the failure message reads the last one as the file's path.
QString toolOutput(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // waitForFinished also returns false when the tool could not be started, so a missing program
    // ends up here as well as one that runs past sixty seconds.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " could not read " << arguments.last().toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

PdfFile readPdf(const QString& path)
{
    PdfFile pdf;
    // Given a page range, pdfinfo prints a numbered size line for each page, which is the form the
    // pattern below matches.
    const QString info = toolOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                               QStringLiteral("-l"), QStringLiteral("100000"), path});
    static const QRegularExpression pageSize(QStringLiteral(R"(^Page +\d+ size: +([\d.]+) x ([\d.]+) pts)"),
                                             QRegularExpression::MultilineOption);
    for (auto match = pageSize.globalMatch(info); match.hasNext();) {
        const auto page = match.next();
        // A4 read as 595.276 x 841.89 becomes 595 x 842.
        pdf.pageSizes << QSize(int(std::lround(page.captured(1).toDouble())),
                               int(std::lround(page.captured(2).toDouble())));
    }
    // pdfimages -list: two heading lines, then "page num type width height ..." a picture.
    const QStringList images = toolOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype line = 2; line < images.size(); ++line) {
        const QStringList fields = images[line].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Rows of other types, such as the smask of a transparent picture, are not counted as
        // pictures of their own.
        if (fields.size() > 4 && fields[2] == QLatin1String("image"))
            pdf.imageSizes << QSize(fields[3].toInt(), fields[4].toInt());
    }
    return pdf;
}

} // namespace quiv::test
