// The Windows metafile and enhanced metafile readers.
#pragma once

#include "imaging/FileFormat.h"
#include "imaging/Color.h"
#include "imaging/PixelGraphic.h"

#include "foundation/core/Numbers.h"

#include <cstdint>
#include <vector>

namespace quiv {

class Metafile;

// How metafiles become images, set once at start-up.
extern ExtendedFloat PGMetafileScale;               // 1.0: factor on the metafile's own size
extern Color PGMetafileBackground;            // 0xFFFFFF
extern std::uint16_t PGMetafileDefaultWidth;   // 100: the box of a file without placeable header
extern std::uint16_t PGMetafileDefaultHeight;  // 50

// The 22-byte placeable header in front of a Windows metafile.
struct PlaceableMetafileHeader {
    std::uint32_t Key = 0;
    std::uint16_t Handle = 0;
    std::int16_t Left = 0;
    std::int16_t Top = 0;
    std::int16_t Right = 0;
    std::int16_t Bottom = 0;
    std::uint16_t Inch = 0;
    std::uint32_t Reserved = 0;
    std::uint16_t Checksum = 0;
};

inline constexpr std::uint32_t PlaceableMetafileKey = 0x9AC6CDD7;

// The XOR of the ten 16-bit words before the checksum.
std::uint16_t placeableChecksum(const PlaceableMetafileHeader& header) noexcept;
// The header's 22 bytes, little-endian.
QByteArray placeableHeaderBytes(const PlaceableMetafileHeader& header);

// When W > Limit both shrink by W / Limit, then likewise for H; rounded.
void FitMetafileSize(int& width, int& height, int limit);
// Both multiplied by factor and rounded, unless it is 1 or not above 0.
void ScaleMetafileSize(int& width, int& height, ExtendedFloat factor);
// Gives a header whose box is not valid the box (0, 0) to (width − 1,
// height − 1), the screen's pixels per inch when it has none, and the
// checksum of its fields.
void MakePlaceableHeader(PlaceableMetafileHeader& header, int width, int height);
// The metafile's palette and the colour resolution that holds it; false (24
// bits, no entries) without one.
bool GetMetafilePalette(const Metafile& metafile, std::vector<Color>& entries, ColorResolution& resolution,
                        int& count);
// Loads the rest of the stream into metafile. A Windows metafile without
// placeable header gets a made one with the default box; one that does not
// load is tried once more with a made header in place of its first 22 bytes.
// placeable tells whether the file had its own header.
bool LoadMetafile(QIODevice& stream, Metafile& metafile, bool enhanced, bool& placeable);

// Windows metafiles ("wmf"), drawn at their own size × PGMetafileScale, or
// fitted into 130 pixels with FastLoad. Each call keeps its metafile and
// progress state to itself.
class WmfFileReader : public FileFormatReader {
public:
    WmfFileReader();

    bool CheckSignature(const Header& header) const noexcept override;
    void Read(QIODevice& stream, PixelGraphic& graphic, int index) const override;
    void ReadInfo(QIODevice& stream, int index, ImageInfo& info) const override;

protected:
    WmfFileReader(QString className, QString extension, QString description, bool enhanced);

private:
    bool enhanced_;
};

// Enhanced metafiles ("emf").
class EmfFileReader : public WmfFileReader {
public:
    EmfFileReader();

    bool CheckSignature(const Header& header) const noexcept override;
};

} // namespace quiv
