#pragma once

#include <QByteArray>

#include <vector>

// PNG files taken apart and put together chunk by chunk, so that a test can add,
// find or damage one chunk of a file.
namespace quiv::test {

struct PngChunk {
    QByteArray type;
    QByteArray data;
};

// The chunks of a well-formed file in order (the signature is skipped).
std::vector<PngChunk> pngChunks(const QByteArray& file);
const PngChunk* findPngChunk(const std::vector<PngChunk>& chunks, const char* type);

// The bytes of one chunk with its length and a correct CRC.
QByteArray pngChunkBytes(const char* type, const QByteArray& data);
// A copy of file with a chunk inserted after the first chunk of type after.
QByteArray withPngChunk(const QByteArray& file, const char* type, const QByteArray& data, const char* after = "IHDR");
// A copy of file whose first chunk of type has a wrong CRC.
QByteArray withBrokenCrc(const QByteArray& file, const char* type);

} // namespace quiv::test
