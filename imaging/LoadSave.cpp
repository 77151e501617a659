/*
 * Loads and saves an image through the registered format readers and writers. A load empties the
 * image, lets the reader chosen for the stream fill it, with a second reader as fallback, then
 * corrects gamma and detects the palette kind. A save by extension finds the writer, picks the
 * nearest colour resolution it accepts and, when that differs from the image's own, asks through
 * the warning action and writes a converted copy. Aborts noted by a progress handler become
 * exceptions, and a file target is replaced only after a complete write.
 */
#include "imaging/PixelGraphic.h"

#include "imaging/ByteReader.h"
#include "imaging/DIBBody.h"
#include "imaging/FormatRegistry.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMath.h"
#include "imaging/ImagingMessages.h"
#include "imaging/ImagingSettings.h"
#include "imaging/ImagingWarnings.h"
#include "platform/SystemPath.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

#include <array>
#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>

namespace quiv {

namespace {

// Row = the image's current save code; the codes in the order in which they
// are tried against a writer's CanWriteResolutions.
constexpr std::array<std::array<SaveColorResolution, 8>, 8> FallbackOrder{{
    {0, 1, 2, 3, 4, 5, 6, 7},
    {1, 4, 6, 7, 3, 0, 2, 5},
    {2, 4, 5, 6, 7, 3, 0, 1},
    {3, 4, 6, 7, 2, 5, 0, 1},
    {4, 6, 7, 3, 2, 5, 0, 1},
    {5, 6, 7, 2, 4, 3, 0, 1},
    {6, 7, 4, 3, 5, 2, 0, 1},
    {7, 6, 4, 3, 5, 2, 0, 1},
}};

// How a temporary image is prepared for a save code: its resolution, then a
// standard palette or an optimised one of optimisedCount colours.
struct SaveCodeTarget {
    ColorResolution resolution;
    // Used only when optimisedCount is 0; otherwise the palette is computed from the source image.
    PaletteKind ident;
    int optimisedCount;
    bool addSystemColors;
};

// Indexed by save code, so the order must match the numbers currentSaveCode returns. Code 6 allows
// 252 colours including the 16 system colours, which leaves up to 236 for the picture's own.
constexpr std::array<SaveCodeTarget, 8> SaveCodeTargets{{
    {ColorResolution::Bits1, pBlackWhite, 0, false},
    {ColorResolution::Bits1, pUnknown, 2, false},
    {ColorResolution::Bits4, pGray16, 0, false},
    {ColorResolution::Bits4, pSys16, 0, false},
    {ColorResolution::Bits4, pUnknown, 16, false},
    {ColorResolution::Bits8, pGray256, 0, false},
    {ColorResolution::Bits8, pUnknown, 252, true},
    {ColorResolution::Bits24, pTrueColor, 0, false},
}};

QString saveCodeName(SaveColorResolution code)
{
    // The code is an offset from BlackAndWhite, so the eight resolution names must stay
    // consecutive in ImagingMessage and in save code order.
    return lookUpMessage(static_cast<ImagingMessage>(static_cast<int>(ImagingMessage::BlackAndWhite) + code));
}

// Relies on the palette kind being up to date, so callers run DetectPaletteIdent first. A palette
// of no recognised kind gets the general code of its depth: 1, 4 or 6.
SaveColorResolution currentSaveCode(const PixelGraphic& image)
{
    const PaletteKind ident = image.GetPaletteIdent();
    switch (image.GetColorResolution()) {
    case ColorResolution::Bits1:
        return ident == pBlackWhite ? 0 : 1;
    case ColorResolution::Bits4:
        return ident == pSys16 ? 3 : ident == pGray16 ? 2 : 4;
    case ColorResolution::Bits8:
        return ident == pGray256 ? 5 : 6;
    case ColorResolution::Bits24:
        break;
    }
    return 7;
}

std::optional<SaveColorResolution> chooseSaveCode(SaveColorResolution current,
                                                   SaveColorResolutions allowed)
{
    // Each row starts with its own code, so an image the writer accepts is never converted. A
    // 24-bit image (code 7) with a writer that allows only 5 and 6 gets 6, which row 7 tries
    // first. An empty set gives nullopt.
    for (const SaveColorResolution code : FallbackOrder[current]) {
        if (allowed.test(code))
            return code;
    }
    return std::nullopt;
}

void prepareForSaveCode(PixelGraphic& temporary, const PixelGraphic& source, SaveColorResolution code)
{
    // The resolution is set before the palette, whose size depends on it. The source is read only
    // to gather colours here; its pixels are copied later by the caller.
    const SaveCodeTarget& target = SaveCodeTargets[code];
    temporary.SetColorResolution(target.resolution);
    if (target.optimisedCount > 0)
        CreateOptimizedPalette(temporary, source, target.optimisedCount, target.addSystemColors);
    else
        temporary.SetPaletteIdent(target.ident);
}

[[noreturn]] void raiseAborted()
{
    throw PixelGraphicError(lookUpMessage(ImagingMessage::OperationAborted));
}

// Notes whether a progress handler of the image asked to stop while the guard
// lives; the image's own handler still runs.
class AbortRecorder {
public:
    explicit AbortRecorder(PixelGraphic& image) : image_(image), original_(image.GetOnProgress())
    {
        // The lambda holds this guard's address, which is why the guard cannot be copied. The
        // original handler was stored before being replaced here, and the destructor gives it back
        // even when a writer throws.
        image_.SetOnProgress([this](const void* sender, int step, int max, bool& abort) {
            if (original_)
                original_(sender, step, max, abort);
            // Once set, the note stays set, even if a later progress call leaves abort false. The
            // writer still sees the handler's own answer through the reference.
            aborted_ = aborted_ || abort;
        });
    }
    ~AbortRecorder() { image_.SetOnProgress(std::move(original_)); }
    AbortRecorder(const AbortRecorder&) = delete;
    AbortRecorder& operator=(const AbortRecorder&) = delete;

    bool aborted() const noexcept { return aborted_; }

private:
    PixelGraphic& image_;
    ProgressHandler original_;
    bool aborted_ = false;
};

// A file is written beside its target and takes its place only when the
// writer has finished without error or abort; otherwise the old file stays
// as it was and nothing is left behind.
void writeToFile(const FileFormatWriter& writer, PixelGraphic& image, const QString& fileName)
{
    if (!qtReachesPath(fileName))
        throw PixelGraphicError(unreachablePathText(fileName));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw PixelGraphicError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    // A writer may return normally after an abort, so the recorder is asked before the commit. An
    // exception on the way out destroys the QSaveFile uncommitted, which discards the temporary
    // file and keeps the old target.
    AbortRecorder recorder(image);
    writer.Write(file, image);
    if (recorder.aborted())
        raiseAborted();
    if (!file.flush() || file.error() != QFileDevice::NoError || !file.commit())
        throw PixelGraphicError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}

void writeImage(const FileFormatWriter& writer, PixelGraphic& image, bool toFile,
                const QString& fileName, QIODevice* stream)
{
    if (toFile) {
        writeToFile(writer, image, fileName);
        return;
    }
    if (!stream)
        throw std::invalid_argument("a save to a stream needs the stream");
    AbortRecorder recorder(image);
    writer.Write(*stream, image);
    if (recorder.aborted())
        raiseAborted();
}

const FileFormatWriter& writerForExtension(const QString& ext)
{
    const FormatRegistry::Writers& writers = FileFormatWriters();
    if (writers.empty())
        throw NoFileFormatWritersError(lookUpMessage(ImagingMessage::IsEmpty, QStringLiteral("FileFormatWriters")));
    // A leading dot is optional and case is ignored: ".JPG" and "jpg" both look for "jpg". The
    // first registered writer that matches wins. An empty extension takes the same path and fails
    // unless a writer has an empty one.
    const QString wanted = (ext.startsWith(QLatin1Char('.')) ? ext.mid(1) : ext).toLower();
    for (const auto& writer : writers) {
        if (writer->Extension().toLower() == wanted)
            return *writer;
    }
    throw UnknownExtensionError(lookUpMessage(ImagingMessage::UnknownFileExtension, wanted));
}

// Gamma correction towards the display gamma; only for a finite gamma above 0
// that differs from the display's by more than 5 %.
void correctGamma(PixelGraphic& image)
{
    const ExtendedFloat gamma = image.GetGamma();
    const ExtendedFloat display = PGDisplayGamma;
    if (!PGCorrectGamma || !std::isfinite(gamma) || !(gamma > 0) || !std::isfinite(display) || !(display > 0))
        return;
    // The exponent maps each channel value v to 255 * (v / 255) ^ exponent. A gamma of 1.1 on a
    // display of 2.2 gives 0.5, so 64 becomes 128; an exponent above 1 darkens instead.
    const ExtendedFloat exponent = gamma / display;
    if (std::fabs(exponent - 1) <= 0.05L)
        return;
    std::array<std::uint8_t, 256> lut{};
    for (int i = 0; i < 256; ++i)
        lut[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(roundHalfEven(255 * Pow(i / 255.0L, exponent)));
    if (image.GetColorResolution() != ColorResolution::Bits24) {
        // Palette images change only their colour entries; the pixel indices stay as they are.
        for (int i = 0; i < image.GetPaletteCount(); ++i) {
            const Color c = image.GetPaletteColor(i);
            image.SetPaletteColor(i, makeColor(lut[colorRed(c)], lut[colorGreen(c)], lut[colorBlue(c)]));
        }
    } else if (image.GetWidth() > 0) {
        // One table serves all three channels, so their order in the row does not matter. Only the
        // bytes of real pixels are changed.
        const std::size_t pixelBytes = std::size_t(image.GetWidth()) * 3;
        for (int y = 0; y < image.GetHeight(); ++y) {
            std::uint8_t* row = image.ScanLine(y);
            for (std::size_t i = 0; i < pixelBytes; ++i)
                row[i] = lut[row[i]];
        }
    }
    // The image now matches the display, so a second correction would find an exponent of 1 and do
    // nothing.
    image.SetGamma(display);
}

} // namespace

void PixelGraphic::LoadFromFile(const QString& fileName)
{
    LoadFromFileIndex(fileName, 0);
}

void PixelGraphic::LoadFromFileIndex(const QString& fileName, int index)
{
    QFile file;
    QString reason;
    if (!openForReading(file, fileName, &reason))
        throw PixelGraphicError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, reason));
    LoadFromStreamIndex(file, GetFileExtension(fileName), index);
}

void PixelGraphic::LoadFromStream(QIODevice& stream)
{
    LoadFromStreamExt(stream, QString());
}

void PixelGraphic::LoadFromStreamExt(QIODevice& stream, const QString& ext)
{
    LoadFromStreamIndex(stream, ext, 0);
}

void PixelGraphic::LoadFromStreamIndex(QIODevice& stream, const QString& ext, int index)
{
    FlushPendingDrawing();
    // Every path out of the try block must reach EndUpdate once, hence the catch that ends the
    // update and rethrows.
    BeginUpdate();
    try {
        // The previous picture is dropped before a reader is looked for, so it is lost even when
        // the format proves unknown. Gamma starts at the display's value, so a reader that sets
        // none leaves correctGamma nothing to do.
        SetSize(0, 0, ColorResolution::Bits24);
        gamma_ = PGDisplayGamma;
        const FileFormatReader* reader = FindFileFormatReader(stream, ext);
        if (!reader)
            throw UnknownFileFormatError(lookUpMessage(ImagingMessage::UnknownFileFormat));
        readWithFallback(*reader, stream, ext, index);
        correctGamma(*this);
        // Detection comes after the gamma correction, which may have changed the palette entries
        // it looks at.
        DetectPaletteIdent();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void PixelGraphic::readWithFallback(const FileFormatReader& reader, QIODevice& stream, const QString& ext,
                                     int index)
{
    // A second attempt has to rewind the stream, so a sequential stream gets no fallback reader.
    // The position is noted before the first reader moves it.
    const FileFormatReader* named = stream.isSequential() ? nullptr : FileFormatReaderFallback(&reader, ext);
    const qint64 start = stream.pos();
    // The first reader's refusal is the one reported when the second refuses too.
    std::exception_ptr firstRefusal;
    try {
        reader.Read(stream, *this, index);
        return;
    } catch (const PixelGraphicError&) {
        // Only a PixelGraphicError leads to the second reader; other exceptions leave at once.
        // With no fallback or a failed seek the first error goes on unchanged.
        if (!named || !stream.seek(start))
            throw;
        firstRefusal = std::current_exception();
    }
    try {
        // Clears whatever size, pixels and gamma the first reader set before it gave up.
        SetSize(0, 0, ColorResolution::Bits24);
        gamma_ = PGDisplayGamma;
        named->Read(stream, *this, index);
    } catch (const PixelGraphicError&) {
        std::rethrow_exception(firstRefusal);
    }
}

void PixelGraphic::SaveToFile(const QString& fileName)
{
    SaveByExtension(true, fileName, GetFileExtension(fileName), nullptr);
}

void PixelGraphic::SaveToStreamExt(QIODevice& stream, const QString& ext)
{
    SaveByExtension(false, QString(), ext, &stream);
}

// Goes straight to the default BMP writer: no save code is chosen, no warning is shown and the
// image is not converted.
void PixelGraphic::SaveToStream(QIODevice& stream)
{
    FlushPendingDrawing();
    const FileFormatWriter* writer = DefaultBMPWriter();
    if (!writer)
        throw NoFileFormatWritersError(lookUpMessage(ImagingMessage::IsEmpty, QStringLiteral("DefaultBMPWriter")));
    writer->Write(stream, *this);
}

void PixelGraphic::SaveByExtension(bool toFile, const QString& fileName, const QString& ext, QIODevice* stream)
{
    FlushPendingDrawing();
    const FileFormatWriter& writer = writerForExtension(ext);
    checkWritablePalette(*this);
    DetectPaletteIdent();
    const SaveColorResolution current = currentSaveCode(*this);
    const std::optional<SaveColorResolution> chosen = chooseSaveCode(current, writer.CanWriteResolutions());
    if (!chosen)
        throw NoWritableResolutionsError(
            lookUpMessage(ImagingMessage::IsEmpty, writer.ClassName() + QStringLiteral(".CanWriteResolutions")));
    if (*chosen == current) {
        DetectPaletteIdent();
        writeImage(writer, *this, toFile, fileName, stream);
        return;
    }
    const QString text = lookUpMessage(ImagingMessage::SaveResolutionWarning, writer.Description(), saveCodeName(current),
                                   saveCodeName(*chosen));
    // The question comes before any conversion or output, so a refusal leaves the target file or
    // stream untouched.
    if (!applyWarningAction(saveColorResWarningAction_, lookUpMessage(ImagingMessage::Warning), text))
        throw CannotWriteColorResolutionError(
            lookUpMessage(ImagingMessage::CannotSaveResolution, writer.Description(), saveCodeName(current)));

    // The conversion works on a copy, so this image keeps its resolution and palette. The copy
    // carries the same progress handlers, so the caller can follow and abort both the conversion
    // and the write.
    PixelGraphic converted;
    converted.SetOnProgress(onProgress_);
    converted.SetOnProgressEnd(onProgressEnd_);
    converted.SetOnProgressStart(onProgressStart_);
    prepareForSaveCode(converted, *this, *chosen);
    converted.SetSize(width_, height_, converted.GetColorResolution());
    {
        // The block ends the recorder, and so restores the copy's handler, before writeImage puts
        // its own recorder on the same image.
        AbortRecorder recorder(converted);
        converted.StretchFrom(*this);
        if (recorder.aborted())
            raiseAborted();
    }
    converted.DetectPaletteIdent();
    writeImage(writer, converted, toFile, fileName, stream);
}

void PixelGraphic::WriteData(QIODevice& stream)
{
    // The length goes before the data, so the BMP is built in memory first. The record is a 32-bit
    // little-endian byte count followed by that many bytes.
    QBuffer bmp;
    bmp.open(QIODevice::WriteOnly);
    SaveToStream(bmp);
    QByteArray length;
    appendU32le(length, static_cast<std::uint32_t>(bmp.data().size()));
    writeAllBytes(stream, length.constData(), length.size());
    writeAllBytes(stream, bmp.data().constData(), bmp.data().size());
}

void PixelGraphic::ReadData(QIODevice& stream)
{
    ByteReader in(stream, nullptr);
    // Taking exactly the counted bytes into a buffer keeps the BMP reader from running into
    // whatever follows in the stream. The QBuffer works on this array, which must outlive it.
    QByteArray bytes = in.bytes(in.u32le());
    QBuffer bmp(&bytes);
    bmp.open(QIODevice::ReadOnly);
    LoadFromStreamExt(bmp, QStringLiteral("bmp"));
}

} // namespace quiv
