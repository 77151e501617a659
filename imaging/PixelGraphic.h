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
class TFileFormatReader;
class TPGCanvas;
class TPGFilter;

// Colour resolution codes: 0 = 1 bit per pixel, 1 = 4 bits, 2 = 8 bits, 3 = 24 bits.
enum class TColorResolution : std::uint8_t { Bits1 = 0, Bits4 = 1, Bits8 = 2, Bits24 = 3 };

// Raises EPGInvalidBitCountNum for anything but 1, 4, 8 and 24.
TColorResolution BitCountToColorResolution(int bitCount);
int colorResolutionBitCount(TColorResolution resolution) noexcept;
// Colour-table entries of a resolution: 2, 16, 256 and 0.
int colorResolutionTableSize(TColorResolution resolution) noexcept;

// Classification of a palette. The last two are display choices, never an image's.
enum TPaletteIdent : std::uint8_t {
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

enum TStretchMode : std::uint8_t { smFast, smMedium, smPrecise };

// Events. Sender is the object that raises the event: the image, or a reader or
// writer working on it. Setting abort in a progress handler stops the work.
using TNotifyEvent = std::function<void(const void* sender)>;
using TPGProgressEvent = std::function<void(const void* sender, int step, int max, bool& abort)>;

// One entry of an error-diffusion row: weighted error sums in sixteenths.
struct TDitherError {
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
class TPixelGraphic {
public:
    TPixelGraphic();
    virtual ~TPixelGraphic();
    TPixelGraphic(const TPixelGraphic&) = delete;
    TPixelGraphic& operator=(const TPixelGraphic&) = delete;

    // Size and format. Sizes are checked in 64-bit arithmetic; a pixel buffer
    // beyond the allocation limit raises the size error and leaves a 0 × 0 image.
    void SetSize(std::int64_t width, std::int64_t height, TColorResolution resolution);
    void SetWidth(int value);
    void SetHeight(int value);
    void SetColorResolution(TColorResolution value);

    int GetWidth() const noexcept { return width_; }
    int GetHeight() const noexcept { return height_; }
    bool GetEmpty() const noexcept { return !bits_; }
    TColorResolution GetColorResolution() const noexcept { return resolution_; }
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
    TColor GetPixelColor(int x, int y) const;
    void SetPixelColor(int x, int y, TColor color);
    void Clear();

    std::uint32_t GetBackgroundValue() const noexcept { return backgroundValue_; }
    void SetBackgroundValue(std::uint32_t value) noexcept { backgroundValue_ = value; }
    TColor GetBackgroundColor() const;
    void SetBackgroundColor(TColor color);

    // Palette.
    int GetPaletteCount() const noexcept { return static_cast<int>(palette_.size()); }
    TPaletteIdent GetPaletteIdent() const noexcept { return paletteIdent_; }
    std::span<const TColor> GetPaletteEntries() const noexcept { return palette_; }
    TColor GetPaletteColor(int index) const;
    virtual void SetPaletteColor(int index, TColor color);
    virtual void SetPaletteCount(int count);
    virtual void SetPaletteIdent(TPaletteIdent ident);
    virtual std::uint32_t NearestPaletteIndex(TColor color);
    virtual void ClearColorCache();
    virtual void SetUseColorCache(bool value);
    virtual void SetRGBWeighting(bool value);
    void DetectPaletteIdent();
    void CopyPalette(const TPixelGraphic& source);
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
    void DrawToDC(QPainter& painter, const QRect& rect) const { Draw(painter, rect); }

    // The canvas that draws into the image's own pixels; every call marks drawing
    // as pending, and the next direct use of the pixels takes it in.
    TPGCanvas& GetCanvas();
    void ReleaseCanvasContext();
    // Takes in pending canvas drawing (the flushing rule of every direct pixel access).
    void FlushPendingDrawing() const;
    bool GetGdiFlushPending() const noexcept { return gdiFlushPending_; }

    // Copy, update and change. Assign(nullptr) empties the image; assigning an
    // image to itself leaves it unchanged.
    void Assign(const TPixelGraphic* source);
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
    Extended GetGamma() const noexcept { return gamma_; }
    void SetGamma(Extended value) noexcept { gamma_ = value; }
    bool GetRGBWeighting() const noexcept { return rgbWeighting_; }
    bool GetSmoothRotation() const noexcept { return smoothRotation_; }
    void SetSmoothRotation(bool value) noexcept { smoothRotation_ = value; }
    TStretchMode GetStretchMode() const noexcept { return stretchMode_; }
    void SetStretchMode(TStretchMode value) noexcept { stretchMode_ = value; }
    bool GetTransparent() const noexcept { return transparent_; }
    void SetTransparent(bool value) noexcept { transparent_ = value; }
    TColor GetTransparentColor() const noexcept { return transparentColor_; }
    void SetTransparentColor(TColor value) noexcept { transparentColor_ = value; }
    TPGWarningAction GetReadWarningAction() const noexcept { return readWarningAction_; }
    void SetReadWarningAction(TPGWarningAction value) noexcept { readWarningAction_ = value; }
    TPGWarningAction GetSaveColorResWarningAction() const noexcept { return saveColorResWarningAction_; }
    void SetSaveColorResWarningAction(TPGWarningAction value) noexcept { saveColorResWarningAction_ = value; }

    // Events.
    const TNotifyEvent& GetOnChange() const noexcept { return onChange_; }
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }
    const TPGProgressEvent& GetOnProgress() const noexcept { return onProgress_; }
    void SetOnProgress(TPGProgressEvent handler) { onProgress_ = std::move(handler); }
    const TNotifyEvent& GetOnProgressStart() const noexcept { return onProgressStart_; }
    void SetOnProgressStart(TNotifyEvent handler) { onProgressStart_ = std::move(handler); }
    const TNotifyEvent& GetOnProgressEnd() const noexcept { return onProgressEnd_; }
    void SetOnProgressEnd(TNotifyEvent handler) { onProgressEnd_ = std::move(handler); }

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
    void StretchFrom(const TPixelGraphic& source);
    void StretchRectFrom(int dstX, int dstY, int dstWidth, int dstHeight, int srcX, int srcY,
                         int srcWidth, int srcHeight, const TPixelGraphic& source);
    void CopyRectFrom(int dstX, int dstY, int width, int height, int srcX, int srcY,
                      const TPixelGraphic& source);
    void Rotate(bool resize, const TPixelGraphic& source, Extended angle);
    void RotateRect(int dstCX, int dstCY, Extended angle, int srcCX, int srcCY, int srcX, int srcY,
                    int srcWidth, int srcHeight, const TPixelGraphic& source);
    void FlipHorizontal();
    void FlipVertical();
    void ApplyFilter(TPGFilter& filter, const TPixelGraphic& source);

private:
    friend class TPGCanvas;

    void replacePixels(std::int64_t width, std::int64_t height, TColorResolution resolution);
    std::uint32_t rawPixelValue(int x, int y) const noexcept;
    void storePixelValue(int x, int y, std::uint32_t value) noexcept;
    // ApplyFilter for a filter with a row form, between 24-bit images.
    void filterRows(TPGFilter& filter, const TPixelGraphic& source);
    TColor canvasColorAt(int x, int y) const noexcept;
    void canvasWrite(int x, int y, TColor color);
    void rebuildColorTable();
    void markPaletteChanged();
    std::uint32_t nearestUncached(TColor color) const noexcept;
    std::uint32_t exhaustiveNearest(TColor color) const noexcept;
    std::uint32_t cachedNearest(TColor color);
    void buildColorCache();
    void markCrowded(int cell);
    // A file that the reader chosen by its content refuses may still be what
    // the extension says: a random-access stream is then read again from the
    // start by the reader of that extension.
    void readWithFallback(const TFileFormatReader& reader, QIODevice& stream, const QString& ext, int index);

    std::uint32_t backgroundValue_ = 0;
    TColorResolution resolution_ = TColorResolution::Bits24;
    std::unique_ptr<std::uint8_t[]> bits_;
    std::vector<std::uint32_t> colorTable_;
    std::unique_ptr<TPGCanvas> canvas_;

    bool dither_ = true;
    std::uint8_t ditherErrorLimit_ = 32;
    bool ditherErrorLimitAuto_ = true;
    std::vector<std::int32_t> ditherErrorLimitTable_;
    bool ditherErrorLimitSoft_ = true;
    std::vector<TDitherError> ditherCurrentRow_;
    std::vector<TDitherError> ditherNextRow_;

    bool useColorCache_ = true;
    bool fastLoad_ = false;
    int height_ = 0;
    bool noRealizePalette_ = false;
    bool allGray_ = false;
    Extended gamma_;
    int imageSize_ = 0;
    int bytesPerLine_ = 0;

    TNotifyEvent onChange_;
    TPGProgressEvent onProgress_;
    TNotifyEvent onProgressEnd_;
    TNotifyEvent onProgressStart_;

    mutable std::vector<std::uint32_t> logicalPalette_;
    mutable bool paletteHandleStale_ = false;

    std::unique_ptr<std::uint8_t[]> cacheIndexTable_;
    bool cacheNeedsBuilding_ = true;
    TColor lastLookedUpColor_ = 0;
    bool lastResultStale_ = true;
    std::unique_ptr<std::uint8_t[]> cacheFilledCells_;
    // Cells that hold more than one palette colour, and those colours' entries.
    std::unique_ptr<std::uint8_t[]> cacheCrowdedCells_;
    std::unique_ptr<ExactColorIndex> cacheExactColors_;
    std::uint32_t lastResult_ = 0;

    std::vector<TColor> palette_;
    TPaletteIdent paletteIdent_ = pTrueColor;
    bool rgbWeighting_ = true;
    bool smoothRotation_ = true;
    TStretchMode stretchMode_ = smPrecise;
    bool transparent_ = false;
    TColor transparentColor_ = 0;
    int updateCount_ = 0;
    TPGWarningAction readWarningAction_ = pgwaOKCancelBox;
    TPGWarningAction saveColorResWarningAction_ = pgwaOKCancelBox;
    mutable bool gdiFlushPending_ = false;
    int width_ = 0;
};

// Gives dest a palette of at most count colours chosen for source (defined in
// imaging/OptimisedPalette.cpp).
void CreateOptimizedPalette(TPixelGraphic& dest, const TPixelGraphic& source, int count,
                            bool addSystemColors);

} // namespace quiv
