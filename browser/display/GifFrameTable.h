// The frame table of an animated GIF: the logical screen and where each frame goes on it.
#pragma once

#include <QRect>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace quiv {

// How a frame leaves the logical screen before the next frame is drawn.
enum class GifDisposal { Keep, RestoreBackground, RestorePrevious };

struct GifFrameEntry {
    QRect area;                  // on the logical screen
    GifDisposal disposal = GifDisposal::Keep;
    int transparentIndex = -1;   // -1: no transparent colour
    int delayCentiseconds = 0;
};

struct GifFrameTable {
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<GifFrameEntry> frames;

    // The entry of frame `index`; frames the table does not know are drawn
    // whole at the top left and kept.
    GifFrameEntry frame(int index) const;
};

// The table read from a file's bytes; a file cut short keeps the frames read
// before the cut, bytes that are no GIF give an empty table.
GifFrameTable readGifFrameTable(std::span<const std::uint8_t> bytes);
GifFrameTable readGifFrameTableFromFile(const QString& file);

} // namespace quiv
