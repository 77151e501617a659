// Writes the reader fuzzer's starting corpus from the fixture files and every writer.
#include "fuzz/FuzzInput.h"
#include "imaging/FormatRegistry.h"
#include "imaging/ImageLibrary.h"
#include "imaging/Color.h"
#include "imaging/PixelGraphic.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>

#include <cstdio>

namespace {

using namespace quiv;
using namespace quiv::fuzz;

// One seed per road and operation, named by its hash.
void writeSeeds(const QString& folder, int extensionIndex, const QByteArray& file)
{
    for (Road road : {Road::File, Road::Sequential}) {
        for (int operation = 0; operation < 4; ++operation) {
            // The choice byte goes in front, where the fuzzer expects it: extension 3, sequential,
            // operation 2 gives 3 + 32 + 128 = 163. The hash covers this byte, so the eight seeds
            // of one file get different names, while identical seeds share one. extensionIndex
            // must be below 32, or it would spill into the road bit.
            const QByteArray seed = char(encodeChoice(extensionIndex, road, operation)) + file;
            QFile out(folder + QLatin1Char('/')
                      + QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Sha1).toHex()));
            if (!out.open(QIODevice::WriteOnly) || out.write(seed) != seed.size())
                std::exit(1);
        }
    }
}

// A small picture with a distinct colour in most pixels, in one colour resolution.
void paintSample(PixelGraphic& image, ColorResolution resolution, PaletteKind palette)
{
    image.SetSaveColorResWarningAction(pgwaIgnore);
    // Nine pixels do not fill whole bytes at 1 or 4 bits each, so those rows end in a partly used
    // byte.
    image.SetSize(9, 7, resolution);
    image.SetPaletteIdent(palette);
    // The factors keep the components within 0 to 255 at this size: the last pixel, (8, 6), asks
    // for 224, 216 and 59. A larger picture would need smaller ones.
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            image.SetPixelColor(x, y, makeColor(28 * x, 36 * y, 255 - 14 * (x + y)));
}

QByteArray written(PixelGraphic& image, const QString& extension)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.SaveToStreamExt(buffer, extension);
    return buffer.data();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER FIXTURES-FOLDER\n", argv[0]);
        return 2;
    }
    InitializeImageLibrary();
    const QString output = QString::fromLocal8Bit(argv[1]);
    // The same function builds the fuzzer's list, so an index written here selects the same reader
    // there, provided both programs register the same readers.
    const QStringList extensions = readerExtensions();

    QDirIterator fixtures(QString::fromLocal8Bit(argv[2]), QDir::Files, QDirIterator::Subdirectories);
    while (fixtures.hasNext()) {
        const QString name = fixtures.next();
        // A fixture whose extension has no reader gives -1 and is skipped.
        const int index = extensions.indexOf(GetFileExtension(name));
        QFile file(name);
        if (index >= 0 && file.open(QIODevice::ReadOnly))
            writeSeeds(output, index, file.readAll());
    }

    const struct {
        ColorResolution resolution;
        PaletteKind palette;
    } pictures[] = {{ColorResolution::Bits1, pBlackWhite},
                    {ColorResolution::Bits4, pSys16},
                    {ColorResolution::Bits8, pGray256},
                    {ColorResolution::Bits24, pTrueColor}};
    for (const auto& picture : pictures) {
        for (const auto& writer : FileFormatWriters()) {
            // A new image for each writer, so that nothing one writer does to it can reach the
            // next.
            PixelGraphic image;
            paintSample(image, picture.resolution, picture.palette);
            const int index = extensions.indexOf(writer->Extension());
            // A format that can be written but not read has no index for the choice byte.
            if (index >= 0)
                writeSeeds(output, index, written(image, writer->Extension()));
        }
    }
    return 0;
}
