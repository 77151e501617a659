// The frame interval of a GIF animation: the speed keys and the per-file timing file.
#pragma once

#include <QString>

#include <optional>

namespace quiv::giftiming {

constexpr int kShortestInterval = 10;
constexpr int kLongestInterval = 100000;

// ',' makes the animation faster by a tenth, '.' slower by a tenth.
int shorterInterval(int milliseconds);
int longerInterval(int milliseconds);

// "giftiming.ini" in the data folder.
QString timingFile(const QString& dataFolder);
// The interval kept for an image; nothing when the timing file is missing,
// unreadable or holds no number for it; a number out of the keys' range is
// brought into it.
std::optional<int> storedInterval(const QString& timingFile, const QString& imageFile);
// Keeps an interval for an image, creating the timing file when it is
// missing; false when the file could not be written.
bool storeInterval(const QString& timingFile, const QString& imageFile, int milliseconds);

} // namespace quiv::giftiming
