/*
 * Exchanges images with the clipboard by way of buffers in memory. Loading and saving a single
 * format work on byte arrays with the DIB reader and writer, and do not touch the system
 * clipboard. CopyToClipboard is the part that does, offering the same image both as a BMP stream
 * and as a QImage.
 */
#include "imaging/PixelGraphic.h"

#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"
#include "imaging/ImagingSettings.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <memory>

namespace quiv {

namespace {
// The two clipboard format codes that carry device-independent bitmaps; a
// device-dependent bitmap is taken as a DIB as well.
constexpr unsigned ClipboardBitmap = 2;
constexpr unsigned ClipboardDIB = 8;
} // namespace

void PixelGraphic::LoadFromClipboardFormat(unsigned format, const QByteArray& data)
{
    // Tested before the image is touched, so a refused format or an empty block leaves it as it
    // was.
    if ((format != ClipboardDIB && format != ClipboardBitmap) || data.isEmpty())
        throw UnknownClipboardFormatError(lookUpMessage(ImagingMessage::UnknownClipboardFormat));
    FlushPendingDrawing();
    BeginUpdate();
    try {
        QBuffer block;
        block.setData(data);
        block.open(QIODevice::ReadOnly);
        ReadDIB(block, false);
        gamma_ = PGDisplayGamma;
    } catch (...) {
        // A failed read may already have replaced the palette, so the ident is worked out again
        // here too, and EndUpdate balances BeginUpdate before the error goes on.
        DetectPaletteIdent();
        EndUpdate();
        throw;
    }
    DetectPaletteIdent();
    EndUpdate();
}

void PixelGraphic::SaveToClipboardFormat(unsigned& format, QByteArray& data)
{
    QBuffer block;
    block.open(QIODevice::WriteOnly);
    WriteDIB(block);
    data = block.data();
    format = ClipboardDIB;
}

void PixelGraphic::CopyToClipboard()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw PixelGraphicError(lookUpMessage(ImagingMessage::Failed, QStringLiteral("CopyToClipboard")));
    QBuffer bmp;
    bmp.open(QIODevice::WriteOnly);
    SaveToStream(bmp);
    QImage bitmap;
    SaveToBitmap(bitmap);
    auto mime = std::make_unique<QMimeData>();
    mime->setData(QStringLiteral("image/bmp"), bmp.data());
    mime->setImageData(bitmap);
    // The clipboard takes ownership of the mime data, hence release.
    QGuiApplication::clipboard()->setMimeData(mime.release());
}

} // namespace quiv
