// pgconvert: converts an image file through the image library's registry, or
// tells what a file holds.
//
//   pgconvert [--index N] INPUT OUTPUT
//   pgconvert [--index N] --info INPUT
//
// The input is found by its signature first, then by its extension; the output
// is written by the writer of its extension, with the save road's colour
// conversions and every warning answered with its default. On failure the
// library's message goes to standard error and the exit code is 1.

#include "imaging/FileFormat.h"
#include "imaging/FormatRegistry.h"
#include "imaging/ImageLibrary.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"
#include "imaging/PixelGraphic.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <exception>
#include <optional>

namespace {

using namespace quiv;

struct Arguments {
    int index = 0;
    bool info = false;
    QStringList files;
};

constexpr const char* Usage = "usage: pgconvert [--index N] INPUT OUTPUT\n"
                              "       pgconvert [--index N] --info INPUT\n";

std::optional<Arguments> parseArguments(const QStringList& words)
{
    Arguments arguments;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& word = words[i];
        if (word == QLatin1String("--info")) {
            arguments.info = true;
        } else if (word == QLatin1String("--index")) {
            bool ok = false;
            arguments.index = i + 1 < words.size() ? words[++i].toInt(&ok) : 0;
            if (!ok || arguments.index < 0)
                return std::nullopt;
        } else {
            arguments.files << word;
        }
    }
    if (arguments.files.size() != (arguments.info ? 1 : 2))
        return std::nullopt;
    return arguments;
}

void printLine(std::FILE* to, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fputc('\n', to);
}

// GetImageFileInfo only says whether it succeeded; the reason is found again
// by asking the reader itself.
QString infoFailureReason(const QString& fileName, int index)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString());
    const FileFormatReader* reader = FindFileFormatReader(file, GetFileExtension(fileName));
    if (!reader)
        return lookUpMessage(ImagingMessage::UnknownFileFormat);
    try {
        ImageInfo info;
        reader->ReadInfo(file, index, info);
    } catch (const PixelGraphicError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    }
    return lookUpMessage(ImagingMessage::UnknownFileFormat);
}

int printInfo(const QString& fileName, int index)
{
    ImageInfo info;
    if (!GetImageFileInfo(fileName, index, info)) {
        printLine(stderr, infoFailureReason(fileName, index));
        return 1;
    }
    printLine(stdout, QStringLiteral("FormatName: ") + info.FormatName);
    printLine(stdout, QStringLiteral("SubFormat: ") + info.SubFormat);
    printLine(stdout, QStringLiteral("Details: ") + info.Details);
    printLine(stdout, QStringLiteral("Width: %1").arg(info.Width));
    printLine(stdout, QStringLiteral("Height: %1").arg(info.Height));
    printLine(stdout, QStringLiteral("Colors: ") + info.Colors);
    printLine(stdout, QStringLiteral("BitCount: %1").arg(info.BitCount));
    printLine(stdout, QStringLiteral("ImageCount: %1").arg(info.ImageCount));
    return 0;
}

int convert(const QString& input, const QString& output, int index)
{
    PixelGraphic image;
    image.LoadFromFileIndex(input, index);
    image.SaveToFile(output);
    return 0;
}

int run(const Arguments& arguments)
{
    try {
        InitializeImageLibrary();
        const int result = arguments.info ? printInfo(arguments.files[0], arguments.index)
                                          : convert(arguments.files[0], arguments.files[1], arguments.index);
        FinalizeImageLibrary();
        return result;
    } catch (const PixelGraphicError& error) {
        printLine(stderr, error.message());
    } catch (const std::exception& error) {
        printLine(stderr, QString::fromLocal8Bit(error.what()));
    }
    FinalizeImageLibrary();
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // A write stopped by a file-size limit then fails with an error that the
    // save road reports, instead of killing the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    // The converter shows no window, but readers that draw through QPainter
    // need a GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const std::optional<Arguments> arguments = parseArguments(QGuiApplication::arguments());
    if (!arguments) {
        std::fputs(Usage, stderr);
        return 1;
    }
    return run(*arguments);
}
