#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace quiv {

// Root of the image library's exceptions: a message text only. The subclasses
// add nothing; they differ only in class, so that callers can tell causes apart.
class PixelGraphicError : public std::exception {
public:
    explicit PixelGraphicError(QString message);

    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

#define QUIV_IMAGING_ERROR(Name)                                                                    \
    class Name : public PixelGraphicError {                                                            \
    public:                                                                                        \
        using PixelGraphicError::PixelGraphicError;                                                        \
    }

QUIV_IMAGING_ERROR(PixelIndexOutOfRangeError);
QUIV_IMAGING_ERROR(NoPaletteError);
QUIV_IMAGING_ERROR(InvalidPaletteIndexError);
QUIV_IMAGING_ERROR(EmptyImageError);
QUIV_IMAGING_ERROR(NoWritableResolutionsError);
QUIV_IMAGING_ERROR(CannotWriteColorResolutionError);
QUIV_IMAGING_ERROR(NoFileFormatWritersError);
QUIV_IMAGING_ERROR(UnknownExtensionError);
QUIV_IMAGING_ERROR(UnknownFileFormatError);
QUIV_IMAGING_ERROR(UnknownClipboardFormatError);
QUIV_IMAGING_ERROR(BmpReadError);
QUIV_IMAGING_ERROR(JpegCodecError);
QUIV_IMAGING_ERROR(PngCodecError);
QUIV_IMAGING_ERROR(PcxReadError);
QUIV_IMAGING_ERROR(PxmReadError);
QUIV_IMAGING_ERROR(PxmWriteError);
QUIV_IMAGING_ERROR(TgaReadError);
QUIV_IMAGING_ERROR(TiffReadError);
QUIV_IMAGING_ERROR(TiffWriteError);
QUIV_IMAGING_ERROR(InvalidBitCountError);
QUIV_IMAGING_ERROR(InvalidSizeError);
QUIV_IMAGING_ERROR(FilterError);
QUIV_IMAGING_ERROR(SaturationHueError);
QUIV_IMAGING_ERROR(ConvolutionFilterError);

#undef QUIV_IMAGING_ERROR

// The library's size error: an image or buffer too large to hold ("CreateDIBSection
// failed", raised as InvalidSizeError).
[[noreturn]] void raisePixelSizeError();

} // namespace quiv
