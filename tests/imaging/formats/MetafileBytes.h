#pragma once

// Windows and enhanced metafiles built record by record for the metafile tests.

#include "ImageBytes.h"

#include <QByteArray>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace quiv::test {

inline constexpr std::uint32_t metafileRed = 0x0000FF;
inline constexpr std::uint32_t metafileBlue = 0xFF0000;

// A Windows metafile: records of 16-bit parameter words, closed by the end record.
class WmfBuilder {
public:
    WmfBuilder& record(unsigned function, std::initializer_list<int> words)
    {
        ByteWriter params;
        for (const int word : words)
            params.u16(static_cast<unsigned>(word) & 0xFFFF);
        return record(function, params.data());
    }
    WmfBuilder& record(unsigned function, const QByteArray& params)
    {
        QByteArray even = params;
        if (even.size() % 2)
            even.append('\0');
        records_.u32(static_cast<std::uint32_t>(3 + even.size() / 2)).u16(function).bytes(even);
        return *this;
    }
    // Brush and pen objects of one colour, selected, with a null pen so that
    // shapes show only their fill.
    WmfBuilder& solidFill(std::uint32_t color, int brushSlot = 0)
    {
        record(0x02FC, {0, static_cast<int>(color & 0xFFFF), static_cast<int>(color >> 16), 0});
        record(0x012D, {brushSlot});
        record(0x02FA, {5, 0, 0, 0, 0});
        return record(0x012D, {brushSlot + 1});
    }
    WmfBuilder& rectangle(int left, int top, int right, int bottom)
    {
        return record(0x041B, {bottom, right, top, left});
    }

    // The standard header and the records, without placeable header.
    QByteArray standard(int objects = 4) const
    {
        const QByteArray body = records_.data() + le32(3) + le16(0);
        ByteWriter out;
        out.u16(1).u16(9).u16(0x0300).u32(static_cast<std::uint32_t>((18 + body.size()) / 2));
        out.u16(static_cast<unsigned>(objects)).u32(3).u16(0);
        return out.data() + body;
    }
    // With the placeable header; checksumDelta spoils its checksum.
    QByteArray placeable(int left, int top, int right, int bottom, int inch = 96, int objects = 4,
                         unsigned checksumDelta = 0) const
    {
        ByteWriter header;
        header.u32(0x9AC6CDD7).u16(0);
        for (const int v : {left, top, right, bottom})
            header.u16(static_cast<unsigned>(v) & 0xFFFF);
        header.u16(static_cast<unsigned>(inch)).u32(0);
        unsigned checksum = 0;
        for (int i = 0; i < 20; i += 2)
            checksum ^= static_cast<std::uint8_t>(header.data()[i]) | (static_cast<std::uint8_t>(header.data()[i + 1]) << 8);
        header.u16((checksum ^ checksumDelta) & 0xFFFF);
        return header.data() + standard(objects);
    }

private:
    ByteWriter records_;
};

// An enhanced metafile whose reference device has 96 pixels per inch, so that
// a frame of 100 × 50 pixels covers device coordinates (0, 0) to (100, 50).
class EmfBuilder {
public:
    EmfBuilder& record(std::uint32_t type, const QByteArray& params)
    {
        QByteArray padded = params;
        while (padded.size() % 4)
            padded.append('\0');
        records_.u32(type).u32(static_cast<std::uint32_t>(8 + padded.size())).bytes(padded);
        ++count_;
        return *this;
    }
    EmfBuilder& record(std::uint32_t type, std::initializer_list<std::int64_t> values)
    {
        ByteWriter params;
        for (const std::int64_t v : values)
            params.u32(static_cast<std::uint32_t>(v));
        return record(type, params.data());
    }
    // A solid brush in slot 1 and the stock null pen, selected.
    EmfBuilder& solidFill(std::uint32_t color)
    {
        record(39, {1, 0, color, 0});
        record(37, {1});
        return record(37, {0x80000008});
    }
    EmfBuilder& rectangle(int left, int top, int right, int bottom) { return record(43, {left, top, right, bottom}); }

    // headerSize 88, 100 or 108; the frame in pixels; palette entries go into
    // the end record.
    QByteArray build(int headerSize = 88, int widthPixels = 100, int heightPixels = 50,
                     const std::vector<std::uint32_t>& palette = {}) const
    {
        ByteWriter end;
        end.u32(14).u32(static_cast<std::uint32_t>(20 + 4 * palette.size())).u32(static_cast<std::uint32_t>(palette.size()));
        end.u32(16);
        for (const std::uint32_t color : palette)
            end.u32(color);
        end.u32(static_cast<std::uint32_t>(20 + 4 * palette.size()));
        const QByteArray body = records_.data() + end.data();

        ByteWriter header;
        header.u32(1).u32(static_cast<std::uint32_t>(headerSize));
        header.u32(0).u32(0).u32(static_cast<std::uint32_t>(widthPixels - 1)).u32(static_cast<std::uint32_t>(heightPixels - 1));
        const auto hundredths = [](int pixels) { return static_cast<std::uint32_t>(pixels * 2540 / 96); };
        header.u32(0).u32(0).u32(hundredths(widthPixels) + 1).u32(hundredths(heightPixels) + 1);
        header.u32(0x464D4520).u32(0x10000).u32(static_cast<std::uint32_t>(headerSize + body.size()));
        header.u32(static_cast<std::uint32_t>(count_ + 2)).u16(8).u16(0);
        header.u32(0).u32(0).u32(static_cast<std::uint32_t>(palette.size()));
        header.u32(960).u32(480).u32(254).u32(127);
        if (headerSize >= 100)
            header.u32(0).u32(0).u32(0);
        if (headerSize >= 108)
            header.u32(254000).u32(127000);
        if (headerSize > 108)
            header.zeros(headerSize - 108); // a description and a pixel format
        return header.data() + body;
    }

private:
    ByteWriter records_;
    int count_ = 0;
};

// A bottom-up 24-bit DIB of 2 × 2 pixels: top row red, blue; bottom row
// green, white.
inline QByteArray quadrantDib()
{
    ByteWriter dib;
    dib.u32(40).u32(2).u32(2).u16(1).u16(24).u32(0).u32(16).zeros(16);
    dib.bytes({0x00, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0, 0}); // bottom: green, white
    dib.bytes({0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0, 0}); // top: red, blue
    return dib.data();
}

} // namespace quiv::test
