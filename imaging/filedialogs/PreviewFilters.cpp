// Filter strings, preview sizes, information lines and type-following names of the preview file dialogs.
#include "imaging/filedialogs/PreviewFilters.h"

#include "imaging/ImagingMessages.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace quiv {

namespace {

// Uses the same Listed() test and order as entriesOf, so a position in this list matches the
// position of a format entry in the filter. The index functions below depend on that.
template <typename List>
QStringList listedExtensions(const List& codecs)
{
    QStringList extensions;
    for (const auto& codec : codecs)
        if (codec->Listed())
            extensions << codec->Extension().toLower();
    return extensions;
}

// Entries have the form "PNG - description|*.png|". The closing bar lets another entry follow
// directly.
template <typename List>
QString entriesOf(const List& codecs)
{
    QString filter;
    for (const auto& codec : codecs)
        if (codec->Listed())
            filter += codec->Extension().toUpper() + QStringLiteral(" - ") + codec->Description()
                      + QStringLiteral("|*.") + codec->Extension().toLower() + QLatin1Char('|');
    return filter;
}

// Takes an index from 0; a negative or too large one gives an empty string, which the callers use
// for entries without an extension of their own.
QString extensionAt(const QStringList& extensions, int index)
{
    return index >= 0 && index < extensions.size() ? extensions[index] : QString();
}

} // namespace

QString BuildOpenFilter(const FormatRegistry::Readers& readers)
{
    QString filter;
    const QStringList extensions = listedExtensions(readers);
    // With no listed reader the combined entry is left out, and the filter consists of the
    // all-files entry alone.
    if (!extensions.isEmpty()) {
        QStringList patterns;
        for (const QString& ext : extensions)
            patterns << QStringLiteral("*.") + ext;
        filter = lookUpMessage(ImagingMessage::ImageFiles) + QLatin1Char('|') + patterns.join(QStringLiteral("; ")) + QLatin1Char('|')
                 + entriesOf(readers);
    }
    return filter + lookUpMessage(ImagingMessage::AllFiles) + QStringLiteral("|*.*");
}

QString BuildSaveFilter(const FormatRegistry::Writers& writers)
{
    return entriesOf(writers);
}

QString OpenFilterExtension(const FormatRegistry::Readers& readers, int filterIndex)
{
    // Entry 1 is the combined one, so formats start at entry 2. With three listed formats, entries
    // 2 to 4 give an extension, while 1 and the all-files entry 5 become -1 and 3 and give none.
    return extensionAt(listedExtensions(readers), filterIndex - 2);
}

QString SaveFilterExtension(const FormatRegistry::Writers& writers, int filterIndex)
{
    // The save filter has no combined entry, so entry 1 is the first format.
    return extensionAt(listedExtensions(writers), filterIndex - 1);
}

// Returns the entry counted from 1, the inverse of SaveFilterExtension, or 0 for an empty or
// unlisted extension.
int SaveFilterIndexOf(const FormatRegistry::Writers& writers, const QString& ext)
{
    if (ext.isEmpty())
        return 0;
    const QStringList extensions = listedExtensions(writers);
    const auto found = std::find_if(extensions.begin(), extensions.end(),
                                    [&](const QString& e) { return e.compare(ext, Qt::CaseInsensitive) == 0; });
    return found == extensions.end() ? 0 : static_cast<int>(found - extensions.begin()) + 1;
}

QStringList NameFiltersOf(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Stops when no pair is left, so the empty part after a closing bar is ignored: "A|*.a|"
    // splits into three parts and gives one filter.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        // Qt separates patterns by spaces. "*.bmp; *.png" first gets two spaces, which
        // simplified() reduces to one.
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i] + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')');
    }
    return filters;
}

// Shrinks to fit and keeps the proportions, but doesn't enlarge; sizes that are not positive come
// back unchanged. For 152 x 140, a picture of 1000 x 500 becomes 152 x 76 and one of 500 x 1000
// becomes 70 x 140. The lower limit of 1 matters for extreme shapes: 10000 x 10 would otherwise
// get a height of 0.
QSize PreviewReducedSize(QSize picture, QSize largest)
{
    const int w = picture.width();
    const int h = picture.height();
    const int pw = largest.width();
    const int ph = largest.height();
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0 || (w <= pw && h <= ph))
        return picture;
    const double ratio = double(w) / h;
    if (double(pw) / ph >= ratio)
        return {std::min(std::max(int(std::trunc(ratio * ph)), 1), w), ph};
    return {pw, std::min(std::max(int(std::trunc(pw / ratio)), 1), h)};
}

// Applied at painting time. Pictures from the loader were already reduced to the same area, so
// they normally pass through unchanged.
QSize PreviewFitSize(QSize preview, QSize area)
{
    if (preview.width() <= 0 || preview.height() <= 0 || area.width() <= 0 || area.height() <= 0
        || (preview.width() <= area.width() && preview.height() <= area.height()))
        return preview;
    const double ratio = double(preview.width()) / preview.height();
    if (double(area.width()) / area.height() >= ratio)
        return {int(std::trunc(area.height() * ratio)), area.height()};
    return {area.width(), int(std::trunc(area.width() / ratio))};
}

QStringList PreviewInfoLines(const ImageInfo& info)
{
    QStringList lines;
    // Empty texts are skipped so that they leave no gap in the panel; the size line below is
    // present in every case.
    for (const QString& text : {info.FormatName, info.SubFormat, info.Details})
        if (!text.isEmpty())
            lines << text;
    QString size = QString::number(info.Width) + QLatin1Char('x') + QString::number(info.Height) + QLatin1Char('x')
                   + info.Colors + QLatin1Char(' ') + QString::number(info.BitCount) + QLatin1Char(' ')
                   + lookUpMessage(ImagingMessage::Bit);
    // The number of images appears just when there are several: three add ", 3".
    if (info.ImageCount > 1)
        size += QStringLiteral(", ") + QString::number(info.ImageCount);
    lines << size;
    return lines;
}

QString NameForFileType(const QString& path, const QString& folder, const QString& ext)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return path;
    QString name = path;
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a folder name. "/a.b/photo" therefore gets a
    // temporary extension, so that the next step cuts there and gives "/a.b/photo.png" instead of
    // cutting the folder name.
    if (dot <= slash)
        name += QStringLiteral(".xxx");
    name = name.left(name.lastIndexOf(QLatin1Char('.')) + 1) + ext;
    const QFileInfo named(name);
    // A file in the shown folder is returned by its bare name; one elsewhere keeps its path, so
    // that it doesn't move to the shown folder. Both paths are cleaned so that different spellings
    // of a folder compare equal.
    if (QDir::isAbsolutePath(name) && QDir::cleanPath(named.absolutePath()) == QDir::cleanPath(folder))
        return named.fileName();
    return name;
}

} // namespace quiv
