#pragma once

#include "imaging/Color.h"
#include "imaging/ImagingWarnings.h"

#include "foundation/core/Numbers.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QIODevice;
class QImage;
class QPainter;
class QRect;
class QWidget;

namespace quiv {

class ExactColorIndex;
class FileFormatReader;
class PixelCanvas;
class ImageFilter;

// Colour resolution codes: 0 = 1 bit per pixel, 1 = 4 bits, 2 = 8 bits, 3 = 24 bits.
enum class ColorResolution : std::uint8_t { Bits1 = 0, Bits4 = 1, Bits8 = 2, Bits24 = 3 };

// Raises InvalidBitCountError for anything but 1, 4, 8 and 24.
ColorResolution BitCountToColorResolution(int bitCount);
int colorResolutionBitCount(ColorResolution resolution) noexcept;
// Colour-table entries of a resolution: 2, 16, 256 and 0.
int colorResolutionTableSize(ColorResolution resolution) noexcept;

// Classification of a palette. The last two are display choices, never an image's.
enum PaletteKind : std::uint8_t {
    pNone,
    pTrueColor,
    pUnknown,
    pBlackWhite,
    pSysGray4,
    pSys16,
    pGray4,
    pGray16,
    pGray236,
    pGray256,
    pSpecial125,
    pSpecial216,
    pSpecial252,
    pOptimized252Sys16,
    pSource,
};

enum StretchMode : std::uint8_t { smFast, smMedium, smPrecise };

// Events. Sender is the object that raises the event: the image, or a reader or
// writer working on it. Setting abort in a progress handler stops the work.
using NotifyHandler = std::function<void(const void* sender)>;
using ProgressHandler = std::function<void(const void* sender, int step, int max, bool& abort)>;

// One entry of an error-diffusion row: weighted error sums in sixteenths.
struct DitherError {
    std::int32_t Red = 0;
    std::int32_t Green = 0;
    std::int32_t Blue = 0;
};

// The image of the whole system: one bitmap of 1, 4, 8 or 24 bits per pixel in
// bottom-up rows padded to 4 bytes (1 bit: leftmost pixel in the most
// significant bit; 4 bits: high nibble first; 24 bits: blue, green, red), a
// palette of up to 256 colours with its classification, the options that steer
// colour conversion, and change and progress events. An image is used by one
// thread at a time.
class PixelGraphic {
public:
    PixelGraphic();
    virtual ~PixelGraphic();
    PixelGraphic(const PixelGraphic&) = delete;
    PixelGraphic& operator=(const PixelGraphic&) = delete;

    // Size and format. Sizes are checked in 64-bit arithmetic; a pixel buffer
    // beyond the allocation limit raises the size error and leaves a 0 × 0 image.
    void SetSize(std::int64_t width, std::int64_t height, ColorResolution resolution);
    void SetWidth(int value);
    void SetHeight(int value);
    void SetColorResolution(ColorResolution value);

    int GetWidth() const noexcept { return width_; }
    int GetHeight() const noexcept { return height_; }
    bool GetEmpty() const noexcept { return !bits_; }
    ColorResolution GetColorResolution() const noexcept { return resolution_; }
    int GetBitCount() const noexcept;
    int ColorTableSize() const noexcept;
    int GetBytesPerLine() const noexcept { return bytesPerLine_; }
    int GetImageSize() const noexcept { return imageSize_; }
    // First byte of the pixel memory (the bottom stored line); nullptr without pixels.
    std::uint8_t* GetBits();
    const std::uint8_t* GetBits() const;
    // Image row y (0 = top); y is not range-tested; nullptr without pixels.
    std::uint8_t* ScanLine(int y);
    const std::uint8_t* ScanLine(int y) const;
    // 58 + 4 × PaletteCount + ImageSize.
    std::int64_t BMPStreamSize() const noexcept;

    // Pixels. A raw value is a palette index, or 0x00BBGGRR at 24 bits. Reads
    // outside the image give the background value; writes outside are ignored.
    std::uint32_t GetPixelValue(int x, int y) const;
    void SetPixelValue(int x, int y, std::uint32_t value);
    Color GetPixelColor(int x, int y) const;
    void SetPixelColor(int x, int y, Color color);
    void Clear();

    std::uint32_t GetBackgroundValue() const noexcept { return backgroundValue_; }
    void SetBackgroundValue(std::uint32_t value) noexcept { backgroundValue_ = value; }
    Color GetBackgroundColor() const;
    void SetBackgroundColor(Color color);

    // Palette.
    int GetPaletteCount() const noexcept { return static_cast<int>(palette_.size()); }
    PaletteKind GetPaletteIdent() const noexcept { return paletteIdent_; }
    std::span<const Color> GetPaletteEntries() const noexcept { return palette_; }
    Color GetPaletteColor(int index) const;
    virtual void SetPaletteColor(int index, Color color);
    virtual void SetPaletteCount(int count);
    virtual void SetPaletteIdent(PaletteKind ident);
    virtual std::uint32_t NearestPaletteIndex(Color color);
    virtual void ClearColorCache();
    virtual void SetUseColorCache(bool value);
    virtual void SetRGBWeighting(bool value);
    void DetectPaletteIdent();
    void CopyPalette(const PixelGraphic& source);
    bool GetAllGray() const noexcept { return allGray_; }
    // The colour table used for drawing, ColorTableSize() entries in Qt's
    // 0xAARRGGBB form; entries beyond the palette repeat entry 0 (black when empty).
    std::span<const std::uint32_t> GetColorTable() const noexcept { return colorTable_; }
    // The logical palette (Qt form), rebuilt after palette changes; empty for a
    // true-colour image or an empty palette.
    const std::vector<std::uint32_t>& GetPalette() const;

    // Drawing onto a Qt paint device: the whole image stretched into rect,
    // nearest neighbour, through the painter's own composition mode.
    void Draw(QPainter& painter, const QRect& rect) const;
    void drawOnPainter(QPainter& painter, const QRect& rect) const { Draw(painter, rect); }

    // The canvas that draws into the image's own pixels; every call marks drawing
    // as pending, and the next direct use of the pixels takes it in.
    PixelCanvas& GetCanvas();
    void ReleaseCanvasContext();
    // Takes in pending canvas drawing (the flushing rule of every direct pixel access).
    void FlushPendingDrawing() const;
    bool isDrawingPending() const noexcept { return gdiFlushPending_; }

    // Copy, update and change. Assign(nullptr) empties the image; assigning an
    // image to itself leaves it unchanged.
    void Assign(const PixelGraphic* source);
    void BeginUpdate() noexcept { ++updateCount_; }
    void EndUpdate();
    void Changed();
    int GetUpdateCount() const noexcept { return updateCount_; }

    // Plain properties.
    bool GetDither() const noexcept { return dither_; }
    void SetDither(bool value) noexcept { dither_ = value; }
    std::uint8_t GetDitherErrorLimit() const noexcept { return ditherErrorLimit_; }
    void SetDitherErrorLimit(std::uint8_t value) noexcept { ditherErrorLimit_ = value; }
    bool GetDitherErrorLimitAuto() const noexcept { return ditherErrorLimitAuto_; }
    void SetDitherErrorLimitAuto(bool value) noexcept { ditherErrorLimitAuto_ = value; }
    bool GetDitherErrorLimitSoft() const noexcept { return ditherErrorLimitSoft_; }
    void SetDitherErrorLimitSoft(bool value) noexcept { ditherErrorLimitSoft_ = value; }
    bool GetUseColorCache() const noexcept { return useColorCache_; }
    bool GetFastLoad() const noexcept { return fastLoad_; }
    void SetFastLoad(bool value) noexcept { fastLoad_ = value; }
    bool GetNoRealizePalette() const noexcept { return noRealizePalette_; }
    void SetNoRealizePalette(bool value) noexcept { noRealizePalette_ = value; }
    ExtendedFloat GetGamma() const noexcept { return gamma_; }
    void SetGamma(ExtendedFloat value) noexcept { gamma_ = value; }
    bool GetRGBWeighting() const noexcept { return rgbWeighting_; }
    bool GetSmoothRotation() const noexcept { return smoothRotation_; }
    void SetSmoothRotation(bool value) noexcept { smoothRotation_ = value; }
    StretchMode GetStretchMode() const noexcept { return stretchMode_; }
    void SetStretchMode(StretchMode value) noexcept { stretchMode_ = value; }
    bool GetTransparent() const noexcept { return transparent_; }
    void SetTransparent(bool value) noexcept { transparent_ = value; }
    Color GetTransparentColor() const noexcept { return transparentColor_; }
    void SetTransparentColor(Color value) noexcept { transparentColor_ = value; }
    WarningAction GetReadWarningAction() const noexcept { return readWarningAction_; }
    void SetReadWarningAction(WarningAction value) noexcept { readWarningAction_ = value; }
    WarningAction GetSaveColorResWarningAction() const noexcept { return saveColorResWarningAction_; }
    void SetSaveColorResWarningAction(WarningAction value) noexcept { saveColorResWarningAction_ = value; }

    // Events.
    const NotifyHandler& GetOnChange() const noexcept { return onChange_; }
    void SetOnChange(NotifyHandler handler) { onChange_ = std::move(handler); }
    const ProgressHandler& GetOnProgress() const noexcept { return onProgress_; }
    void SetOnProgress(ProgressHandler handler) { onProgress_ = std::move(handler); }
    const NotifyHandler& GetOnProgressStart() const noexcept { return onProgressStart_; }
    void SetOnProgressStart(NotifyHandler handler) { onProgressStart_ = std::move(handler); }
    const NotifyHandler& GetOnProgressEnd() const noexcept { return onProgressEnd_; }
    void SetOnProgressEnd(NotifyHandler handler) { onProgressEnd_ = std::move(handler); }

    // Raise the progress events; a null sender stands for the image itself.
    // DoProgress returns true when the handler asked to abort.
    void DoProgressStart(const void* sender = nullptr) const;
    bool DoProgress(int step, int max, const void* sender = nullptr) const;
    void DoProgressEnd(const void* sender = nullptr) const;

    // Error-diffusion dithering (defined in imaging/Dithering.cpp).
    void InitDither();
    void NextDitherRow();
    void DitherPixel(int x, int y, int red, int green, int blue);
    void FreeDither();

    // Load and save roads (defined in imaging/LoadSave.cpp).
    void LoadFromFile(const QString& fileName);
    void LoadFromFileIndex(const QString& fileName, int index);
    void LoadFromStream(QIODevice& stream);
    void LoadFromStreamExt(QIODevice& stream, const QString& ext);
    void LoadFromStreamIndex(QIODevice& stream, const QString& ext, int index);
    void LoadFromBitmap(const QImage& bitmap);
    void LoadFromClipboardFormat(unsigned format, const QByteArray& data);
    void SaveToFile(const QString& fileName);
    void SaveToStreamExt(QIODevice& stream, const QString& ext);
    void SaveToStream(QIODevice& stream);
    void SaveByExtension(bool toFile, const QString& fileName, const QString& ext, QIODevice* stream);
    void SaveToBitmap(QImage& bitmap);
    void SaveToClipboardFormat(unsigned& format, QByteArray& data);
    void CopyToClipboard();
    void WriteData(QIODevice& stream);
    void ReadData(QIODevice& stream);
    void ReadDIB(QIODevice& stream, bool coreHeader);
    void WriteDIB(QIODevice& stream);
    void Print(bool showDialog, bool autoOrientation, QWidget* owner);

    // Image operations (defined in imaging/ImageOperations.cpp).
    void StretchFrom(const PixelGraphic& source);
    void StretchRectFrom(int dstX, int dstY, int dstWidth, int dstHeight, int srcX, int srcY,
                         int srcWidth, int srcHeight, const PixelGraphic& source);
    void CopyRectFrom(int dstX, int dstY, int width, int height, int srcX, int srcY,
                      const PixelGraphic& source);
    void Rotate(bool resize, const PixelGraphic& source, ExtendedFloat angle);
    void RotateRect(int dstCX, int dstCY, ExtendedFloat angle, int srcCX, int srcCY, int srcX, int srcY,
                    int srcWidth, int srcHeight, const PixelGraphic& source);
    void FlipHorizontal();
    void FlipVertical();
    void ApplyFilter(ImageFilter& filter, const PixelGraphic& source);

private:
    friend class PixelCanvas;

    void replacePixels(std::int64_t width, std::int64_t height, ColorResolution resolution);
    std::uint32_t rawPixelValue(int x, int y) const noexcept;
    void storePixelValue(int x, int y, std::uint32_t value) noexcept;
    // ApplyFilter for a filter with a row form, between 24-bit images.
    void filterRows(ImageFilter& filter, const PixelGraphic& source);
    Color canvasColorAt(int x, int y) const noexcept;
    void canvasWrite(int x, int y, Color color);
    void rebuildColorTable();
    void markPaletteChanged();
    std::uint32_t nearestUncached(Color color) const noexcept;
    std::uint32_t exhaustiveNearest(Color color) const noexcept;
    std::uint32_t cachedNearest(Color color);
    void buildColorCache();
    void markCrowded(int cell);
    // A file that the reader chosen by its content refuses may still be what
    // the extension says: a random-access stream is then read again from the
    // start by the reader of that extension.
    void readWithFallback(const FileFormatReader& reader, QIODevice& stream, const QString& ext, int index);

    std::uint32_t backgroundValue_ = 0;
    ColorResolution resolution_ = ColorResolution::Bits24;
    std::unique_ptr<std::uint8_t[]> bits_;
    std::vector<std::uint32_t> colorTable_;
    std::unique_ptr<PixelCanvas> canvas_;

    bool dither_ = true;
    std::uint8_t ditherErrorLimit_ = 32;
    bool ditherErrorLimitAuto_ = true;
    std::vector<std::int32_t> ditherErrorLimitTable_;
    bool ditherErrorLimitSoft_ = true;
    std::vector<DitherError> ditherCurrentRow_;
    std::vector<DitherError> ditherNextRow_;

    bool useColorCache_ = true;
    bool fastLoad_ = false;
    int height_ = 0;
    bool noRealizePalette_ = false;
    bool allGray_ = false;
    ExtendedFloat gamma_;
    int imageSize_ = 0;
    int bytesPerLine_ = 0;

    NotifyHandler onChange_;
    ProgressHandler onProgress_;
    NotifyHandler onProgressEnd_;
    NotifyHandler onProgressStart_;

    mutable std::vector<std::uint32_t> logicalPalette_;
    mutable bool paletteHandleStale_ = false;

    std::unique_ptr<std::uint8_t[]> cacheIndexTable_;
    bool cacheNeedsBuilding_ = true;
    Color lastLookedUpColor_ = 0;
    bool lastResultStale_ = true;
    std::unique_ptr<std::uint8_t[]> cacheFilledCells_;
    // Cells that hold more than one palette colour, and those colours' entries.
    std::unique_ptr<std::uint8_t[]> cacheCrowdedCells_;
    std::unique_ptr<ExactColorIndex> cacheExactColors_;
    std::uint32_t lastResult_ = 0;

    std::vector<Color> palette_;
    PaletteKind paletteIdent_ = pTrueColor;
    bool rgbWeighting_ = true;
    bool smoothRotation_ = true;
    StretchMode stretchMode_ = smPrecise;
    bool transparent_ = false;
    Color transparentColor_ = 0;
    int updateCount_ = 0;
    WarningAction readWarningAction_ = pgwaOKCancelBox;
    WarningAction saveColorResWarningAction_ = pgwaOKCancelBox;
    mutable bool gdiFlushPending_ = false;
    int width_ = 0;
};

// Gives dest a palette of at most count colours chosen for source (defined in
// imaging/OptimisedPalette.cpp).
void CreateOptimizedPalette(PixelGraphic& dest, const PixelGraphic& source, int count,
                            bool addSystemColors);

} // namespace quiv
