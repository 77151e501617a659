// libFuzzer target over every image reader; FuzzInput.h says what the first byte picks.
#include "fuzz/FuzzInput.h"
#include "imaging/FormatRegistry.h"
#include "imaging/ImageAllocation.h"
#include "imaging/ImageLibrary.h"
#include "imaging/ImagingErrors.h"
#include "imaging/PixelGraphic.h"
#include "tests/imaging/SequentialStream.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdlib>
#include <cstdint>

namespace {

using namespace quiv;
using namespace quiv::fuzz;

// The pixel gate is lowered so that a header may not ask for more than a
// thumbnail worker could reasonably hold.
constexpr std::int64_t FuzzPixelAllocationLimit = 64 << 20;

// Both are set once by LLVMFuzzerInitialize, which libFuzzer calls before the first input, and are
// read by the runs after it.
QStringList extensions;
QTemporaryDir* scratchFolder = nullptr;

void readThroughFile(const Choice& choice, const QByteArray& file)
{
    const QString name = scratchFolder->filePath(QStringLiteral("input.") + choice.extension);
    {
        // The inner block closes the file, and so flushes it, before the reader opens it.
        // WriteOnly truncates, so no bytes of a longer earlier input remain under the reused name.
        // A failed write aborts rather than testing the wrong contents.
        QFile out(name);
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
            abort();
    }
    if (choice.operation.decode) {
        PixelGraphic image;
        image.SetReadWarningAction(pgwaIgnore);
        image.LoadFromFileIndex(name, choice.operation.index);
    } else {
        ImageInfo info;
        GetImageFileInfo(name, choice.operation.index, info);
    }
}

void readThroughStream(const Choice& choice, const QByteArray& file)
{
    test::SequentialStream stream(file);
    if (choice.operation.decode) {
        PixelGraphic image;
        image.SetReadWarningAction(pgwaIgnore);
        image.LoadFromStreamIndex(stream, choice.extension, choice.operation.index);
    } else {
        ImageInfo info;
        GetImageStreamInfo(stream, choice.extension, choice.operation.index, info);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Static, so that the application object and the folder behind scratchFolder outlive this
    // call.
    static QCoreApplication app(*argc, *argv);
    static QTemporaryDir folder;
    if (!folder.isValid())
        abort();
    scratchFolder = &folder;
    InitializeImageLibrary();
    setPixelAllocationLimit(FuzzPixelAllocationLimit);
    extensions = readerExtensions();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Without a first byte there is no choice to decode, and size - 1 below would wrap round.
    if (size == 0)
        return 0;
    // Byte 0x65 means extension 5 (modulo the list size), the sequential road, and operation 1,
    // which decodes image 1.
    const Choice choice = decodeChoice(data[0], extensions);
    const QByteArray file(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    // Other exception types are left to escape, which ends the process and makes libFuzzer report
    // the input.
    try {
        if (choice.road == Road::File)
            readThroughFile(choice, file);
        else
            readThroughStream(choice, file);
    } catch (const PixelGraphicError&) {
        // A clean refusal is what a malformed file should get.
    }
    return 0;
}
