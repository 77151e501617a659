#pragma once

// Hand-made TIFF files for the TIFF codec tests: data blocks and image
// directories laid out field by field, and a look-up of a written directory.

#include "ImageBytes.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace quiv::test {

enum TiffType : std::uint16_t { tiffByte = 1, tiffAscii = 2, tiffShort = 3, tiffLong = 4, tiffRational = 5 };

struct TiffField {
    std::uint16_t tag;
    std::uint16_t type;
    std::vector<std::uint32_t> values; // the count is the number of values
};

inline int tiffTypeSize(std::uint16_t type)
{
    return type == tiffShort ? 2 : type == tiffLong ? 4 : type == tiffRational ? 8 : 1;
}

// Header first, then blocks and directories in the order they are added.
class TiffBuilder {
public:
    explicit TiffBuilder(bool bigEndian = false) : file_(bigEndian), bigEndian_(bigEndian)
    {
        file_.text(bigEndian ? "MM" : "II").u16(42);
        link_ = file_.size();
        file_.u32(0);
    }

    // Appends bytes at an even offset; returns the offset.
    std::uint32_t data(const QByteArray& bytes)
    {
        if (file_.size() % 2)
            file_.u8(0);
        const auto at = static_cast<std::uint32_t>(file_.size());
        file_.bytes(bytes);
        return at;
    }

    // Appends a directory (values that do not fit an entry go before it) and
    // links the previous one to it.
    std::uint32_t directory(const std::vector<TiffField>& fields)
    {
        std::vector<std::uint32_t> valueOffsets;
        for (const TiffField& field : fields)
            valueOffsets.push_back(fits(field) ? 0 : data(encode(field)));
        const std::uint32_t at = data({});
        file_.patch32(link_, at);
        file_.u16(static_cast<unsigned>(fields.size()));
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const TiffField& field = fields[i];
            file_.u16(field.tag).u16(field.type).u32(static_cast<std::uint32_t>(count(field)));
            if (fits(field))
                file_.bytes(encode(field).leftJustified(4, '\0'));
            else
                file_.u32(valueOffsets[i]);
        }
        link_ = file_.size();
        file_.u32(0);
        return at;
    }

    // Points the last directory's link somewhere else.
    void linkTo(std::uint32_t offset) { file_.patch32(link_, offset); }

    QByteArray bytes() const { return file_.data(); }

private:
    static std::size_t count(const TiffField& field)
    {
        return field.type == tiffRational ? field.values.size() / 2 : field.values.size();
    }
    // A rational is stored as two LONG numbers.
    static bool fits(const TiffField& field)
    {
        const std::size_t numberSize = field.type == tiffRational ? 4 : std::size_t(tiffTypeSize(field.type));
        return field.values.size() * numberSize <= 4;
    }
    QByteArray encode(const TiffField& field) const
    {
        ByteWriter out(bigEndian_);
        for (const std::uint32_t value : field.values) {
            if (field.type == tiffShort)
                out.u16(value);
            else if (field.type == tiffLong || field.type == tiffRational)
                out.u32(value);
            else
                out.u8(value);
        }
        return out.data();
    }

    ByteWriter file_;
    bool bigEndian_;
    qsizetype link_ = 0;
};

// The usual fields of a one-directory file; strips are written before it.
struct TiffImageLayout {
    std::uint32_t width = 3;
    std::uint32_t height = 2;
    std::vector<std::uint32_t> bitsPerSample = {8};
    std::uint32_t photometric = 1;
    std::uint32_t compression = 1;
    std::optional<std::uint32_t> rowsPerStrip; // none: the height
    std::optional<std::uint32_t> samplesPerPixel; // none: the number of BitsPerSample values
    std::vector<QByteArray> strips;
    std::uint16_t stripOffsetType = tiffLong;
    std::vector<TiffField> extra;
    std::vector<std::uint16_t> omitted; // tags left out of the directory
};

inline QByteArray tiffImage(const TiffImageLayout& layout, bool bigEndian = false)
{
    TiffBuilder tiff(bigEndian);
    std::vector<std::uint32_t> offsets;
    std::vector<std::uint32_t> counts;
    for (const QByteArray& strip : layout.strips) {
        offsets.push_back(tiff.data(strip));
        counts.push_back(static_cast<std::uint32_t>(strip.size()));
    }
    std::vector<TiffField> fields = {
        {256, tiffLong, {layout.width}},
        {257, tiffLong, {layout.height}},
        {258, tiffShort, layout.bitsPerSample},
        {259, tiffShort, {layout.compression}},
        {262, tiffShort, {layout.photometric}},
        {273, layout.stripOffsetType, offsets},
        {277, tiffShort, {layout.samplesPerPixel.value_or(static_cast<std::uint32_t>(layout.bitsPerSample.size()))}},
        {278, tiffLong, {layout.rowsPerStrip.value_or(layout.height)}},
        {279, tiffLong, counts},
    };
    std::erase_if(fields, [&](const TiffField& field) {
        return std::ranges::find(layout.omitted, field.tag) != layout.omitted.end();
    });
    fields.insert(fields.end(), layout.extra.begin(), layout.extra.end());
    tiff.directory(fields);
    return tiff.bytes();
}

// A copy of a file with a 32-bit number replaced.
inline QByteArray patched32(const QByteArray& file, std::uint32_t at, std::uint32_t value)
{
    ByteWriter out(file.startsWith("MM"));
    out.bytes(file);
    out.patch32(at, value);
    return out.data();
}

// A directory of a written file, read back field by field (first directory by default).
class TiffDirectoryView {
public:
    explicit TiffDirectoryView(const QByteArray& file, std::uint32_t offset = 0)
        : file_(file), big_(file.startsWith("MM"))
    {
        at_ = offset ? offset : u32(4);
    }

    std::uint32_t u16(std::uint32_t at) const
    {
        const auto b = [this, at](int i) { return static_cast<std::uint8_t>(file_[at + i]); };
        return big_ ? (b(0) << 8) | b(1) : b(0) | (b(1) << 8);
    }
    std::uint32_t u32(std::uint32_t at) const
    {
        return big_ ? (u16(at) << 16) | u16(at + 2) : u16(at) | (u16(at + 2) << 16);
    }

    std::uint32_t offset() const { return at_; }
    std::uint32_t entryCount() const { return u16(at_); }
    std::uint32_t nextDirectory() const { return u32(at_ + 2 + 12 * entryCount()); }
    std::vector<std::uint16_t> tags() const
    {
        std::vector<std::uint16_t> found;
        for (std::uint32_t i = 0; i < entryCount(); ++i)
            found.push_back(static_cast<std::uint16_t>(u16(at_ + 2 + 12 * i)));
        return found;
    }

    struct Entry {
        std::uint32_t type = 0;
        std::uint32_t count = 0;
        std::uint32_t valueField = 0; // where the value or its offset lies
    };
    std::optional<Entry> entry(std::uint16_t tag) const
    {
        for (std::uint32_t i = 0; i < entryCount(); ++i) {
            const std::uint32_t at = at_ + 2 + 12 * i;
            if (u16(at) == tag)
                return Entry{u16(at + 2), u32(at + 4), at + 8};
        }
        return std::nullopt;
    }
    // Every value of a BYTE, SHORT, LONG or RATIONAL field (a rational as two numbers).
    std::vector<std::uint32_t> values(std::uint16_t tag) const
    {
        const std::optional<Entry> e = entry(tag);
        if (!e)
            return {};
        const int size = tiffTypeSize(static_cast<std::uint16_t>(e->type));
        const std::uint32_t numbers = e->type == tiffRational ? 2 * e->count : e->count;
        const int numberSize = e->type == tiffRational ? 4 : size;
        const std::uint32_t start = std::uint32_t(size) * e->count <= 4 ? e->valueField : u32(e->valueField);
        std::vector<std::uint32_t> result;
        for (std::uint32_t i = 0; i < numbers; ++i) {
            const std::uint32_t at = start + i * numberSize;
            result.push_back(numberSize == 1   ? static_cast<std::uint8_t>(file_[at])
                             : numberSize == 2 ? u16(at)
                                               : u32(at));
        }
        return result;
    }

private:
    const QByteArray& file_;
    bool big_;
    std::uint32_t at_ = 0;
};

} // namespace quiv::test
