/*
 * Converts between the bytes of a file and a QString, carrying undecodable bytes as lone low
 * surrogates. Each direction first tries the plain conversion: decoding falls back to a scan only
 * after a strict decoder reports an error, encoding only when the text holds a lone surrogate.
 * Both scans collect runs of ordinary text, convert each run in one piece and break it at every
 * escaped unit.
 */
#include "platform/FileText.h"

#include <QStringDecoder>

namespace quiv {
namespace {

constexpr char16_t kFirstEscapedByte = 0xDC80;
constexpr char16_t kLastEscapedByte = 0xDCFF;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at bytes[at], or 0.
qsizetype sequenceLength(QByteArrayView bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = byte(0);
    qsizetype length = 0;
    char32_t lowest = 0;
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only begin overlong forms, and F5 upwards would exceed U+10FFFF, so none of
    // them counts as a lead byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    // The shift leaves the lead byte's payload bits: mask 1F for two bytes, 0F for three, 07 for
    // four. C3 A9 gives 3, then 3 * 64 + 29 hex = E9.
    char32_t code = lead & (0x7F >> length);
    for (qsizetype i = 1; i < length; ++i) {
        if (!isContinuation(byte(i)))
            return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // Refuses overlong forms such as E0 80 80, and encoded surrogates: ED B2 80 would otherwise
    // decode to U+DC80 and be mistaken for an escaped byte 80.
    return code < lowest || code > 0x10FFFF || surrogate ? 0 : length;
}

bool holdsEscapedBytes(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;
        else if (QChar::isSurrogate(c))
            return true;
    }
    return false;
}

} // namespace

QString textFromFileBytes(QByteArrayView bytes)
{
    QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = strict.decode(bytes);
    if (!strict.hasError())
        return text;
    text.clear();
    text.reserve(bytes.size());
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = sequenceLength(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        text += QString::fromUtf8(bytes.sliced(runStart, at - runStart));
        text += QChar(char16_t(0xDC00 + static_cast<unsigned char>(bytes[at])));
        // Only one byte is escaped before the scan resumes, so 61 FF 62 becomes "a", U+DCFF, "b".
        // ASCII bytes are always valid, hence the escaped byte is at least 80.
        runStart = ++at;
    }
    text += QString::fromUtf8(bytes.sliced(runStart));
    return text;
}

QByteArray fileBytesFromText(QStringView text)
{
    if (!holdsEscapedBytes(text))
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype runStart = 0;
    const auto flushRun = [&](qsizetype end) { bytes += text.sliced(runStart, end - runStart).toUtf8(); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            continue;
        }
        if (!QChar::isSurrogate(c))
            continue;
        flushRun(i);
        runStart = i + 1;
        // Surrogates outside the escape range stand for no byte and are written as the replacement
        // character.
        if (c >= kFirstEscapedByte && c <= kLastEscapedByte)
            bytes += char(c - 0xDC00);
        else
            bytes += QStringView(u"\uFFFD").toUtf8();
    }
    flushRun(text.size());
    return bytes;
}

} // namespace quiv
