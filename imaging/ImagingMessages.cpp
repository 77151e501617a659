/*
 * Looks up texts by message number and current language, then fills in arguments. The loaders
 * build on one another: the three-argument form calls the two-argument one, and so on down to the
 * plain look-up, while the returning forms start from an empty string. Records are reached by
 * using the number as an index, so the table must be in number order, which checkMessageTable
 * confirms.
 */
#include "imaging/ImagingMessages.h"

#include "imaging/ImagingErrors.h"
#include "imaging/ImagingSettings.h"

namespace quiv {

void loadMessage(std::uint8_t id, QString& s)
{
    // A selector out of range leaves s alone, so the returning forms then give an empty text.
    const std::uint8_t language = PGSettings.PGLanguage;
    if (language >= PGLanguageCount)
        return;
    // The id is used as an index unchecked and must be below PGLangStrEntryCount.
    const char* text = getMessageTable()[id].Texts[language];
    s = text ? QString::fromUtf8(text) : QString();
}

void replaceFirstPlaceholder(QString& text, const QString& placeholder, const QString& value)
{
    // Without the placeholder, the text stays as it is and the value is dropped.
    const qsizetype at = text.indexOf(placeholder);
    if (at >= 0)
        text.replace(at, placeholder.size(), value);
}

void loadMessageWithS1(std::uint8_t id, const QString& s1, QString& s)
{
    loadMessage(id, s);
    replaceFirstPlaceholder(s, QStringLiteral("%S1"), s1);
}

void loadMessageWithS2(std::uint8_t id, const QString& s1, const QString& s2, QString& s)
{
    loadMessageWithS1(id, s1, s);
    replaceFirstPlaceholder(s, QStringLiteral("%S2"), s2);
}

void loadMessageWithS3(std::uint8_t id, const QString& s1, const QString& s2, const QString& s3,
                 QString& s)
{
    loadMessageWithS2(id, s1, s2, s);
    replaceFirstPlaceholder(s, QStringLiteral("%S3"), s3);
}

QString lookUpMessage(ImagingMessage id)
{
    QString s;
    loadMessage(static_cast<std::uint8_t>(id), s);
    return s;
}

QString lookUpMessage(ImagingMessage id, const QString& s1)
{
    QString s;
    loadMessageWithS1(static_cast<std::uint8_t>(id), s1, s);
    return s;
}

QString lookUpMessage(ImagingMessage id, const QString& s1, const QString& s2)
{
    QString s;
    loadMessageWithS2(static_cast<std::uint8_t>(id), s1, s2, s);
    return s;
}

QString lookUpMessage(ImagingMessage id, const QString& s1, const QString& s2, const QString& s3)
{
    QString s;
    loadMessageWithS3(static_cast<std::uint8_t>(id), s1, s2, s3, s);
    return s;
}

void checkMessageTableOrder(const ImagingMessageEntry* entries, int count)
{
    for (int i = 0; i < count; ++i) {
        // A record numbered 5 at index 4 stops the check there, and the message names both.
        if (entries[i].Number != i) {
            throw PixelGraphicError(QStringLiteral("PGLangStrEntries order wrong %1 and %2 are not identical")
                                    .arg(i)
                                    .arg(entries[i].Number));
        }
    }
}

void checkMessageTable()
{
    checkMessageTableOrder(getMessageTable(), PGLangStrEntryCount);
}

} // namespace quiv
