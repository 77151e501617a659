#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace quiv {

// Root of the image library's exceptions: a message text only. The subclasses
// add nothing; they differ only in class, so that callers can tell causes apart.
class EPixelGraphic : public std::exception {
public:
    explicit EPixelGraphic(QString message);

    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

#define QUIV_PG_EXCEPTION(Name)                                                                    \
    class Name : public EPixelGraphic {                                                            \
    public:                                                                                        \
        using EPixelGraphic::EPixelGraphic;                                                        \
    }

QUIV_PG_EXCEPTION(EPGXYIndexOutOfRange);
QUIV_PG_EXCEPTION(EPGNoPalette);
QUIV_PG_EXCEPTION(EPGInvalidPaletteIndex);
QUIV_PG_EXCEPTION(EPGEmpty);
QUIV_PG_EXCEPTION(EPGCanWriteResolutionsEmpty);
QUIV_PG_EXCEPTION(EPGCannotWriteColorRes);
QUIV_PG_EXCEPTION(EPGFileFormatWritersEmpty);
QUIV_PG_EXCEPTION(EPGUnknownExtension);
QUIV_PG_EXCEPTION(EPGUnknownFileFormat);
QUIV_PG_EXCEPTION(EPGUnknownClipboardFormat);
QUIV_PG_EXCEPTION(EPGBMPFileFormatReader);
QUIV_PG_EXCEPTION(EPGJPGFileFormatReaderWriter);
QUIV_PG_EXCEPTION(EPGPNGFileFormatReaderWriter);
QUIV_PG_EXCEPTION(EPGPCXFileFormatReader);
QUIV_PG_EXCEPTION(EPGPxMFileFormatReader);
QUIV_PG_EXCEPTION(EPGPxMFileFormatWriter);
QUIV_PG_EXCEPTION(EPGTGAFileFormatReader);
QUIV_PG_EXCEPTION(EPGTIFFileFormatReader);
QUIV_PG_EXCEPTION(EPGTIFFileFormatWriter);
QUIV_PG_EXCEPTION(EPGInvalidBitCountNum);
QUIV_PG_EXCEPTION(EPGInvalidSize);
QUIV_PG_EXCEPTION(EPGFilter);
QUIV_PG_EXCEPTION(EPGSaturationHue);
QUIV_PG_EXCEPTION(EPGConvFilter);

#undef QUIV_PG_EXCEPTION

// The library's size error: an image or buffer too large to hold ("CreateDIBSection
// failed", raised as EPGInvalidSize).
[[noreturn]] void raisePixelSizeError();

} // namespace quiv
