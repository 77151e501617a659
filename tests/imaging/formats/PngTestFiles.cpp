/*
 * Splits a PNG file into its chunks and builds copies with one chunk added or damaged. pngChunks
 * and both editing functions find their place through chunkOffsets, which hops from one length
 * field to the next. Edits go into a new array, so the caller's file keeps its bytes.
 */
#include "PngTestFiles.h"

#include <QtEndian>

#include <cstring>

#include <zlib.h>

namespace quiv::test {

namespace {

constexpr qsizetype SignatureSize = 8;

quint32 bigEndianAt(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// Where each chunk starts, and the end of the file.
std::vector<qsizetype> chunkOffsets(const QByteArray& file)
{
    std::vector<qsizetype> offsets;
    qsizetype at = SignatureSize;
    // The 12 bytes are the length, type and CRC around the data. IHDR at 8 with 13 bytes of data
    // puts the next chunk at 33.
    while (at + 12 <= file.size()) {
        offsets.push_back(at);
        at += 12 + static_cast<qsizetype>(bigEndianAt(file, at));
    }
    return offsets;
}

} // namespace

std::vector<PngChunk> pngChunks(const QByteArray& file)
{
    std::vector<PngChunk> chunks;
    for (qsizetype at : chunkOffsets(file))
        chunks.push_back({file.mid(at + 4, 4), file.mid(at + 8, static_cast<qsizetype>(bigEndianAt(file, at)))});
    return chunks;
}

// Gives the first match, or null. The pointer leads into chunks, so the vector must outlive it.
const PngChunk* findPngChunk(const std::vector<PngChunk>& chunks, const char* type)
{
    for (const PngChunk& chunk : chunks) {
        if (chunk.type == type)
            return &chunk;
    }
    return nullptr;
}

QByteArray pngChunkBytes(const char* type, const QByteArray& data)
{
    // The CRC covers type and data but not the length; type needs at least four characters.
    QByteArray typeAndData = QByteArray(type, 4) + data;
    const auto crc = static_cast<quint32>(
        crc32(0, reinterpret_cast<const Bytef*>(typeAndData.constData()), static_cast<uInt>(typeAndData.size())));
    return bigEndian(static_cast<quint32>(data.size())) + typeAndData + bigEndian(crc);
}

QByteArray withPngChunk(const QByteArray& file, const char* type, const QByteArray& data, const char* after)
{
    for (qsizetype at : chunkOffsets(file)) {
        if (file.mid(at + 4, 4) == after) {
            const qsizetype end = at + 12 + static_cast<qsizetype>(bigEndianAt(file, at));
            return file.left(end) + pngChunkBytes(type, data) + file.mid(end);
        }
    }
    // Without a chunk of type after, the file comes back unchanged.
    return file;
}

QByteArray withBrokenCrc(const QByteArray& file, const char* type)
{
    QByteArray broken = file;
    for (qsizetype at : chunkOffsets(file)) {
        if (file.mid(at + 4, 4) == type) {
            const qsizetype crcAt = at + 8 + static_cast<qsizetype>(bigEndianAt(file, at));
            // XOR with a nonzero value is sure to change the byte, so a correct CRC becomes a
            // wrong one.
            broken[crcAt] = static_cast<char>(broken[crcAt] ^ 0x55);
            break;
        }
    }
    return broken;
}

} // namespace quiv::test
