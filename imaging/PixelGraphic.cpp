#include "imaging/PixelGraphic.h"

#include "imaging/CheckedMath.h"
#include "imaging/ExactColorIndex.h"
#include "imaging/ImageAllocation.h"
#include "imaging/PixelCanvas.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMessages.h"
#include "imaging/ImagingSettings.h"

#include <algorithm>
#include <cstring>

namespace quiv {

ColorResolution BitCountToColorResolution(int bitCount)
{
    switch (bitCount) {
    case 1:
        return ColorResolution::Bits1;
    case 4:
        return ColorResolution::Bits4;
    case 8:
        return ColorResolution::Bits8;
    case 24:
        return ColorResolution::Bits24;
    default:
        throw InvalidBitCountError(lookUpMessage(ImagingMessage::InvalidValueFor, QStringLiteral("BitCountNum")));
    }
}

int colorResolutionBitCount(ColorResolution resolution) noexcept
{
    static constexpr int bitCounts[] = {1, 4, 8, 24};
    return bitCounts[static_cast<int>(resolution)];
}

int colorResolutionTableSize(ColorResolution resolution) noexcept
{
    static constexpr int tableSizes[] = {2, 16, 256, 0};
    return tableSizes[static_cast<int>(resolution)];
}

PixelGraphic::PixelGraphic() : gamma_(PGDisplayGamma)
{
}

PixelGraphic::~PixelGraphic()
{
    // The canvas drops its context without writing back: the pixels go too.
    canvas_.reset();
}

int PixelGraphic::GetBitCount() const noexcept
{
    return colorResolutionBitCount(resolution_);
}

int PixelGraphic::ColorTableSize() const noexcept
{
    return colorResolutionTableSize(resolution_);
}

void PixelGraphic::SetSize(std::int64_t width, std::int64_t height, ColorResolution resolution)
{
    if (width < 0)
        throw InvalidSizeError(lookUpMessage(ImagingMessage::NegativeWidth));
    if (height < 0)
        throw InvalidSizeError(lookUpMessage(ImagingMessage::NegativeHeight));
    if (width == width_ && height == height_ && resolution == resolution_) {
        Clear();
        return;
    }
    const auto lineBytes = storedLineBytes(std::min<std::int64_t>(width, INT32_MAX + 1LL),
                                           colorResolutionBitCount(resolution));
    const auto imageBytes = tryCheckedMul(lineBytes, height);
    const bool fits = width <= INT32_MAX && height <= INT32_MAX && lineBytes <= INT32_MAX
                      && imageBytes
                      && *imageBytes <= std::min<std::int64_t>(INT32_MAX, pixelAllocationLimit());
    if (!fits) {
        replacePixels(0, 0, resolution);
        raisePixelSizeError();
    }
    try {
        replacePixels(width, height, resolution);
    } catch (const PixelGraphicError&) {
        replacePixels(0, 0, resolution);
        throw;
    }
}

void PixelGraphic::replacePixels(std::int64_t width, std::int64_t height, ColorResolution resolution)
{
    FlushPendingDrawing();
    ReleaseCanvasContext();
    bits_.reset();
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    resolution_ = resolution;
    bytesPerLine_ = static_cast<int>(storedLineBytes(width, GetBitCount()));
    imageSize_ = static_cast<int>(std::int64_t(bytesPerLine_) * height);
    if (resolution != ColorResolution::Bits24 && paletteIdent_ == pTrueColor)
        paletteIdent_ = pNone;
    if (imageSize_ > 0) {
        if (GetPaletteCount() > ColorTableSize())
            SetPaletteCount(ColorTableSize());
        if (resolution == ColorResolution::Bits24)
            paletteIdent_ = pTrueColor;
        bits_ = allocatePixels(imageSize_);
    }
    rebuildColorTable();
    Changed();
}

void PixelGraphic::SetWidth(int value)
{
    if (value != width_)
        SetSize(value, height_, resolution_);
}

void PixelGraphic::SetHeight(int value)
{
    if (value != height_)
        SetSize(width_, value, resolution_);
}

void PixelGraphic::SetColorResolution(ColorResolution value)
{
    if (value != resolution_)
        SetSize(width_, height_, value);
}

std::uint8_t* PixelGraphic::GetBits()
{
    FlushPendingDrawing();
    return bits_.get();
}

const std::uint8_t* PixelGraphic::GetBits() const
{
    FlushPendingDrawing();
    return bits_.get();
}

std::uint8_t* PixelGraphic::ScanLine(int y)
{
    FlushPendingDrawing();
    if (!bits_)
        return nullptr;
    return bits_.get() + std::int64_t(height_ - 1 - y) * bytesPerLine_;
}

const std::uint8_t* PixelGraphic::ScanLine(int y) const
{
    return const_cast<PixelGraphic*>(this)->ScanLine(y);
}

std::int64_t PixelGraphic::BMPStreamSize() const noexcept
{
    return 58 + 4 * std::int64_t(GetPaletteCount()) + imageSize_;
}

std::uint32_t PixelGraphic::GetPixelValue(int x, int y) const
{
    FlushPendingDrawing();
    return rawPixelValue(x, y);
}

void PixelGraphic::SetPixelValue(int x, int y, std::uint32_t value)
{
    FlushPendingDrawing();
    storePixelValue(x, y, value);
}

std::uint32_t PixelGraphic::rawPixelValue(int x, int y) const noexcept
{
    if (!bits_ || x < 0 || x >= width_ || y < 0 || y >= height_)
        return backgroundValue_;
    const std::uint8_t* line = bits_.get() + std::int64_t(height_ - 1 - y) * bytesPerLine_;
    switch (resolution_) {
    case ColorResolution::Bits1:
        return (line[x / 8] >> (7 - x % 8)) & 1u;
    case ColorResolution::Bits4:
        return x % 2 == 0 ? line[x / 2] >> 4 : line[x / 2] & 0x0Fu;
    case ColorResolution::Bits8:
        return line[x];
    case ColorResolution::Bits24: {
        const std::uint8_t* p = line + std::int64_t(x) * 3;
        return makeColor(p[2], p[1], p[0]);
    }
    }
    return backgroundValue_;
}

void PixelGraphic::storePixelValue(int x, int y, std::uint32_t value) noexcept
{
    if (!bits_ || x < 0 || x >= width_ || y < 0 || y >= height_)
        return;
    std::uint8_t* line = bits_.get() + std::int64_t(height_ - 1 - y) * bytesPerLine_;
    switch (resolution_) {
    case ColorResolution::Bits1: {
        const auto mask = static_cast<std::uint8_t>(0x80u >> (x % 8));
        if (value == 1)
            line[x / 8] |= mask;
        else
            line[x / 8] &= static_cast<std::uint8_t>(~mask);
        break;
    }
    case ColorResolution::Bits4: {
        std::uint8_t& byte = line[x / 2];
        const auto nibble = static_cast<std::uint8_t>(value & 0x0Fu);
        byte = x % 2 == 0 ? static_cast<std::uint8_t>((byte & 0x0F) | (nibble << 4))
                          : static_cast<std::uint8_t>((byte & 0xF0) | nibble);
        break;
    }
    case ColorResolution::Bits8:
        line[x] = static_cast<std::uint8_t>(value);
        break;
    case ColorResolution::Bits24: {
        std::uint8_t* p = line + std::int64_t(x) * 3;
        p[0] = static_cast<std::uint8_t>(colorBlue(value));
        p[1] = static_cast<std::uint8_t>(colorGreen(value));
        p[2] = static_cast<std::uint8_t>(colorRed(value));
        break;
    }
    }
}

Color PixelGraphic::canvasColorAt(int x, int y) const noexcept
{
    const std::uint32_t value = rawPixelValue(x, y);
    if (resolution_ == ColorResolution::Bits24)
        return value;
    return value < colorTable_.size() ? rgbToColor(colorTable_[value]) : clBlack;
}

void PixelGraphic::canvasWrite(int x, int y, Color color)
{
    if (resolution_ == ColorResolution::Bits24)
        storePixelValue(x, y, color);
    else
        storePixelValue(x, y, palette_.empty() ? 0 : NearestPaletteIndex(color));
}

Color PixelGraphic::GetPixelColor(int x, int y) const
{
    const std::uint32_t value = GetPixelValue(x, y);
    if (resolution_ == ColorResolution::Bits24)
        return value;
    return GetPaletteColor(static_cast<int>(value));
}

void PixelGraphic::SetPixelColor(int x, int y, Color color)
{
    if (resolution_ == ColorResolution::Bits24)
        SetPixelValue(x, y, color);
    else
        SetPixelValue(x, y, NearestPaletteIndex(color));
}

void PixelGraphic::Clear()
{
    FlushPendingDrawing();
    if (!bits_ || width_ < 1 || height_ < 1)
        return;
    if (backgroundValue_ == 0) {
        std::memset(bits_.get(), 0, static_cast<std::size_t>(imageSize_));
    } else if (resolution_ == ColorResolution::Bits8) {
        for (int y = 0; y < height_; ++y)
            std::memset(ScanLine(y), static_cast<int>(backgroundValue_ & 0xFF), static_cast<std::size_t>(width_));
    } else {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                SetPixelValue(x, y, backgroundValue_);
    }
    Changed();
}

Color PixelGraphic::GetBackgroundColor() const
{
    if (resolution_ == ColorResolution::Bits24)
        return backgroundValue_;
    return GetPaletteColor(static_cast<int>(backgroundValue_));
}

void PixelGraphic::SetBackgroundColor(Color color)
{
    if (resolution_ == ColorResolution::Bits24)
        backgroundValue_ = color;
    else
        backgroundValue_ = NearestPaletteIndex(color);
}

Color PixelGraphic::GetPaletteColor(int index) const
{
    if (paletteIdent_ == pTrueColor)
        return static_cast<Color>(index);
    if (index < 0 || index >= GetPaletteCount())
        throw InvalidPaletteIndexError(lookUpMessage(ImagingMessage::InvalidPaletteIndex));
    return palette_[static_cast<std::size_t>(index)];
}

void PixelGraphic::rebuildColorTable()
{
    const Color fill = palette_.empty() ? clBlack : palette_.front();
    colorTable_.assign(static_cast<std::size_t>(ColorTableSize()), colorToRgb(fill));
    const std::size_t shared = std::min(colorTable_.size(), palette_.size());
    for (std::size_t i = 0; i < shared; ++i)
        colorTable_[i] = colorToRgb(palette_[i]);
}

void PixelGraphic::markPaletteChanged()
{
    lastResultStale_ = true;
    paletteHandleStale_ = true;
    ClearColorCache();
}

void PixelGraphic::SetPaletteColor(int index, Color color)
{
    if (paletteIdent_ == pNone || paletteIdent_ == pTrueColor)
        throw NoPaletteError(lookUpMessage(ImagingMessage::NoPalette));
    if (index < 0 || index >= GetPaletteCount())
        throw InvalidPaletteIndexError(lookUpMessage(ImagingMessage::InvalidPaletteIndex));
    ReleaseCanvasContext();
    palette_[static_cast<std::size_t>(index)] = color & 0xFFFFFFu;
    if (index == 0)
        rebuildColorTable();
    else if (static_cast<std::size_t>(index) < colorTable_.size())
        colorTable_[static_cast<std::size_t>(index)] = colorToRgb(color);
    paletteIdent_ = pUnknown;
    markPaletteChanged();
}

void PixelGraphic::SetPaletteCount(int count)
{
    if (count < 0 || count > 256)
        throw InvalidPaletteIndexError(lookUpMessage(ImagingMessage::InvalidPaletteIndex));
    if (count != GetPaletteCount()) {
        FlushPendingDrawing();
        ReleaseCanvasContext();
        palette_.resize(static_cast<std::size_t>(count), clBlack);
        paletteIdent_ = count == 0 ? pNone : pUnknown;
        rebuildColorTable();
    }
    markPaletteChanged();
}

void PixelGraphic::CopyPalette(const PixelGraphic& source)
{
    const std::vector<Color> entries(source.palette_.begin(), source.palette_.end());
    SetPaletteCount(static_cast<int>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i)
        SetPaletteColor(static_cast<int>(i), entries[i]);
    DetectPaletteIdent();
}

const std::vector<std::uint32_t>& PixelGraphic::GetPalette() const
{
    if (paletteHandleStale_) {
        logicalPalette_.clear();
        if (paletteIdent_ != pTrueColor) {
            for (Color c : palette_)
                logicalPalette_.push_back(colorToRgb(c));
        }
        paletteHandleStale_ = false;
    }
    return logicalPalette_;
}

PixelCanvas& PixelGraphic::GetCanvas()
{
    if (!canvas_)
        canvas_ = std::make_unique<PixelCanvas>(*this);
    if (canvas_->hasContext() && canvas_->surfaceStale_)
        canvas_->refreshSurface();
    gdiFlushPending_ = true;
    return *canvas_;
}

void PixelGraphic::ReleaseCanvasContext()
{
    if (canvas_ && canvas_->hasContext()) {
        canvas_->releaseContext();
        gdiFlushPending_ = false;
    }
}

void PixelGraphic::FlushPendingDrawing() const
{
    if (!gdiFlushPending_)
        return;
    gdiFlushPending_ = false;
    if (canvas_ && canvas_->hasContext()) {
        canvas_->writeBack();
        canvas_->surfaceStale_ = true;
    }
}

void PixelGraphic::Assign(const PixelGraphic* source)
{
    if (source == this)
        return;
    BeginUpdate();
    struct EndUpdateOnExit {
        PixelGraphic& image;
        ~EndUpdateOnExit() { image.EndUpdate(); }
    } endUpdate{*this};
    if (!source) {
        SetSize(0, 0, ColorResolution::Bits24);
        return;
    }
    source->FlushPendingDrawing();
    FlushPendingDrawing();
    SetSize(source->width_, source->height_, source->resolution_);
    if (imageSize_ > 0)
        std::memcpy(bits_.get(), source->bits_.get(), static_cast<std::size_t>(imageSize_));
    SetPaletteIdent(source->paletteIdent_);
    SetPaletteCount(source->GetPaletteCount());
    backgroundValue_ = source->backgroundValue_;
    dither_ = source->dither_;
    ditherErrorLimit_ = source->ditherErrorLimit_;
    ditherErrorLimitAuto_ = source->ditherErrorLimitAuto_;
    ditherErrorLimitSoft_ = source->ditherErrorLimitSoft_;
    SetUseColorCache(source->useColorCache_);
    gamma_ = source->gamma_;
    SetRGBWeighting(source->rgbWeighting_);
    smoothRotation_ = source->smoothRotation_;
    stretchMode_ = source->stretchMode_;
    readWarningAction_ = source->readWarningAction_;
    transparent_ = source->transparent_;
    transparentColor_ = source->transparentColor_;
    saveColorResWarningAction_ = source->saveColorResWarningAction_;
    for (int i = 0; i < source->GetPaletteCount(); ++i)
        SetPaletteColor(i, source->palette_[static_cast<std::size_t>(i)]);
    DetectPaletteIdent();
}

void PixelGraphic::EndUpdate()
{
    if (updateCount_ > 0)
        --updateCount_;
    Changed();
}

void PixelGraphic::Changed()
{
    if (updateCount_ == 0 && onChange_)
        onChange_(this);
}

void PixelGraphic::DoProgressStart(const void* sender) const
{
    if (onProgressStart_)
        onProgressStart_(sender ? sender : this);
}

bool PixelGraphic::DoProgress(int step, int max, const void* sender) const
{
    bool abort = false;
    if (onProgress_)
        onProgress_(sender ? sender : this, step, max, abort);
    return abort;
}

void PixelGraphic::DoProgressEnd(const void* sender) const
{
    if (onProgressEnd_)
        onProgressEnd_(sender ? sender : this);
}

} // namespace quiv
