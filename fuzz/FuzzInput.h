// How the first byte of a fuzz input chooses the reader, the road and the call.
#pragma once

#include "imaging/FormatRegistry.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace quiv::fuzz {

// The load road through a file on disk, or a stream that cannot seek.
enum class Road : std::uint8_t { File, Sequential };

// Decoding the pixels, or only reading the header, of image number index.
struct Operation {
    bool decode;
    int index;
};

// Bits 0-4 pick the extension (modulo the number of readers), bit 5 the road,
// bits 6-7 one of the four operations.
inline constexpr Operation Operations[4] = {{true, 0}, {true, 1}, {false, 0}, {false, 2}};

struct Choice {
    QString extension;
    Road road;
    Operation operation;
};

// The extensions of the registered readers, in the registry's sorted order.
inline QStringList readerExtensions()
{
    QStringList extensions;
    for (const auto& reader : FileFormatReaders())
        extensions << reader->Extension();
    return extensions;
}

inline Choice decodeChoice(std::uint8_t byte, const QStringList& extensions)
{
    return {extensions[(byte & 31) % extensions.size()], (byte & 32) ? Road::Sequential : Road::File,
            Operations[byte >> 6]};
}

inline std::uint8_t encodeChoice(int extensionIndex, Road road, int operationIndex)
{
    return static_cast<std::uint8_t>(extensionIndex | (road == Road::Sequential ? 32 : 0) | (operationIndex << 6));
}

} // namespace quiv::fuzz
