#pragma once

#include <cstdint>
#include <span>

namespace quiv {

class BufferedInput;

// The run-length codings of Targa and PCX files. Each decodes exactly one row
// (Targa) or scan line (PCX) into destination: a run is never carried into the
// next row, and what a packet holds beyond the row's end is consumed and dropped.

// Targa packets: a byte P, count (P and 0x7F) + 1; with bit 7 set one pixel of
// bytesPerPixel bytes repeated count times, else count literal pixels.
// destination holds a whole number of pixels.
void decodeTargaRleRow(BufferedInput& input, std::span<std::uint8_t> destination, int bytesPerPixel);

// PCX runs: a byte B of 0xC0 or more gives (B and 0x3F) copies of the next
// byte; any other byte stands for itself.
void decodePcxRleLine(BufferedInput& input, std::span<std::uint8_t> destination);

} // namespace quiv
