// A Windows or enhanced metafile checked record by record: its size, palette and the playing of its records.
#pragma once

#include "imaging/Color.h"
#include "imaging/formats/MetafilePlayers.h"

#include <QByteArray>
#include <QRectF>

#include <cstdint>
#include <vector>

class QPainter;

namespace quiv {

class Metafile {
public:
    // A Windows metafile behind its 22-byte placeable header, or an enhanced
    // metafile. False (and an empty metafile) when the bytes are not a
    // well-formed metafile of that kind: a bad key or checksum, an unreadable
    // header, a record that does not fit in the file, a picture without size.
    bool loadWindows(QByteArray bytes);
    bool loadEnhanced(QByteArray bytes);

    bool enhanced() const noexcept { return enhanced_; }
    // The picture's size in pixels at the screen's pixels per inch.
    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    // The colours of the metafile's palette (at most 256); empty without one.
    const std::vector<Color>& palette() const noexcept { return palette_; }

    // Plays the records onto painter's device, the picture stretched to
    // (0, 0, width, height), until stopped says so; returns the number of
    // records skipped.
    int play(QPainter& painter, int width, int height, const MetafileStopCheck& stopped = {}) const;

private:
    void clear();
    bool readPlaceableHeader();
    bool walkWindowsRecords(std::int64_t start);
    bool readEnhancedHeader();
    bool walkEnhancedRecords();
    void readEnhancedPalette(const MetafileRecord& endRecord);
    std::span<const std::uint8_t> bytes() const;

    QByteArray bytes_;
    std::vector<MetafileRecord> records_;
    std::vector<Color> palette_;
    bool enhanced_ = false;
    int width_ = 0;
    int height_ = 0;
    int objectCount_ = 0;
    QRectF picture_;
    double unitsPerMillimetreX_ = 1;
    double unitsPerMillimetreY_ = 1;
    std::uint32_t enhancedPaletteCount_ = 0;
};

} // namespace quiv
