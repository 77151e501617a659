#include "imaging/ImagingMessages.h"

#include "imaging/ImagingErrors.h"
#include "imaging/ImagingSettings.h"

namespace quiv {

void PGLangStr(std::uint8_t id, QString& s)
{
    const std::uint8_t language = PGSettings.PGLanguage;
    if (language >= PGLanguageCount)
        return;
    const char* text = PGLangStrEntries()[id].Texts[language];
    s = text ? QString::fromUtf8(text) : QString();
}

void replaceFirstPlaceholder(QString& text, const QString& placeholder, const QString& value)
{
    const qsizetype at = text.indexOf(placeholder);
    if (at >= 0)
        text.replace(at, placeholder.size(), value);
}

void PGLangStrS1(std::uint8_t id, const QString& s1, QString& s)
{
    PGLangStr(id, s);
    replaceFirstPlaceholder(s, QStringLiteral("%S1"), s1);
}

void PGLangStrS2(std::uint8_t id, const QString& s1, const QString& s2, QString& s)
{
    PGLangStrS1(id, s1, s);
    replaceFirstPlaceholder(s, QStringLiteral("%S2"), s2);
}

void PGLangStrS3(std::uint8_t id, const QString& s1, const QString& s2, const QString& s3,
                 QString& s)
{
    PGLangStrS2(id, s1, s2, s);
    replaceFirstPlaceholder(s, QStringLiteral("%S3"), s3);
}

QString pgMessage(ImagingMessage id)
{
    QString s;
    PGLangStr(static_cast<std::uint8_t>(id), s);
    return s;
}

QString pgMessage(ImagingMessage id, const QString& s1)
{
    QString s;
    PGLangStrS1(static_cast<std::uint8_t>(id), s1, s);
    return s;
}

QString pgMessage(ImagingMessage id, const QString& s1, const QString& s2)
{
    QString s;
    PGLangStrS2(static_cast<std::uint8_t>(id), s1, s2, s);
    return s;
}

QString pgMessage(ImagingMessage id, const QString& s1, const QString& s2, const QString& s3)
{
    QString s;
    PGLangStrS3(static_cast<std::uint8_t>(id), s1, s2, s3, s);
    return s;
}

void checkLangStrEntryOrder(const ImagingMessageEntry* entries, int count)
{
    for (int i = 0; i < count; ++i) {
        if (entries[i].Number != i) {
            throw PixelGraphicError(QStringLiteral("PGLangStrEntries order wrong %1 and %2 are not identical")
                                    .arg(i)
                                    .arg(entries[i].Number));
        }
    }
}

void CheckPGLangStrEntries()
{
    checkLangStrEntryOrder(PGLangStrEntries(), PGLangStrEntryCount);
}

} // namespace quiv
