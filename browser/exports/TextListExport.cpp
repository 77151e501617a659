// The text list of the current list's files: paths with optional header, descriptions and picture information.

#include "browser/exports/TextListExport.h"

#include "browser/listing/BrowseList.h"
#include "dialogs/files/DescriptionStore.h"
#include "dialogs/editing/SizeText.h"
#include "foundation/core/AppCaption.h"
#include "foundation/text/CommaText.h"
#include "foundation/files/FileRoutines.h"
#include "imaging/FormatRegistry.h"
#include "platform/Prompts.h"
#include "platform/SaveWhole.h"
#include "platform/SystemPath.h"
#include "platform/WaitCursor.h"

#include <QFileInfo>

#include <exception>

namespace quiv {
namespace {

// Carries an unreadable picture from infoText to the item loop of exportTextListLines. It needs
// its own type because the loop drops just that item for it, while other standard exceptions make
// the whole export fail.
class UnreadableItemError : public std::exception {};

QString descriptionText(const QString& file, const DescriptionStore& descriptions)
{
    QString text = joinCommaText(DescriptionStore::stripDescriptionMarkers(descriptions.entry(file)));
    // CR and LF each become a space, so "a\r\nb" turns into "a", two spaces, "b". A line break
    // left in would split one file's entry over two lines of the list.
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// Has two degrees of failure. A missing or empty file still gives a field, with the text
// "Unavailable!", and its line stays. A file with content whose picture information cannot be read
// throws, and its whole line is left out.
QString infoText(const QString& file)
{
    std::int64_t size = 0;
    QDateTime created;
    QDateTime modified;
    if (!FileExistsSafe(file) || !GetFileDetails(file, size, created, modified) || size < 1)
        return QStringLiteral(" Info: Unavailable!");
    ImageInfo info;
    if (!GetImageFileInfo(file, 0, info))
        throw UnreadableItemError();
    // A picture of 800 by 600 at 24 bits gives " Info: 800x600x24bit; " followed by the formatted
    // file size.
    return QStringLiteral(" Info: %1x%2x%3bit; ").arg(info.Width).arg(info.Height).arg(info.BitCount) +
           formatFileSize(size, true);
}

// In double quotes, each quote doubled, when the field holds the separator,
// a quote or a line break (RFC 4180); otherwise as it is.
QString field(const QString& text, const TextListOptions& options)
{
    // The test for an empty separator is needed because every string contains the empty string,
    // which would make each field special.
    const bool special = (!options.separator.isEmpty() && text.contains(options.separator)) || text.contains(u'"')
                         || text.contains(u'\r') || text.contains(u'\n');
    if (!options.quoteFields || !special)
        return text;
    // The text a"b becomes "a""b". The replacement works on a copy, so the caller's text is
    // unchanged.
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

} // namespace

QString GetModeHeading(bool favouritesMode, const QString& folder, const QString& favouritesList)
{
    if (favouritesMode && favouritesList == QLatin1String("<default>"))
        return QStringLiteral("Selected Bookmarks");
    const QString name = favouritesMode ? favouritesList : ExtractLastFolderName(folder);
    return QStringLiteral("All images in \"%1\"").arg(name);
}

// Fields are quoted one by one, so the separators between them stay bare. A file without a
// description gets no separator for it, and its info field then follows the path directly. An
// unreadable picture throws out of here when info is asked for.
QString textListLine(const QString& file, const TextListOptions& options, const DescriptionStore& descriptions)
{
    QString line = field(file, options);
    if (options.descriptions) {
        const QString description = descriptionText(file, descriptions);
        if (!description.isEmpty())
            line += options.separator + field(description, options);
    }
    if (options.info)
        line += options.separator + field(infoText(file), options);
    return line;
}

// The lines are complete only with Done; after Cancelled or Failed they hold whatever was
// collected so far. A failure is reported here, so callers need not tell the user again.
ExportOutcome exportTextListLines(const TextListSource& source, const TextListOptions& options, QStringList& lines)
{
    lines.clear();
    const WaitCursor waiting;
    try {
        if (options.header)
            lines << field(QStringLiteral("Quiv Viewer image list: ") + source.heading, options) << QString();
        // The count is read anew on each pass because step() may process events that change the
        // list. An index with a fresh count stays valid where an iterator might not.
        for (int index = 0; index < source.list.count(); ++index) {
            if (options.all || source.list.isSelected(index)) {
                const QString file = source.list.item(index);
                // Existence is tested only for favourites, whose entries can outlast their files;
                // an entry of a folder listing is written without this test.
                const bool skipped = file.isEmpty() || (source.favouritesMode && !pathExists(file));
                try {
                    if (!skipped)
                        lines << textListLine(file, options, source.descriptions);
                } catch (const UnreadableItemError&) {
                }
            }
            // No step or stop check follows the last item: a list of 3 steps twice, and a Cancel
            // after the third item no longer discards a finished list.
            if (index + 1 >= source.list.count())
                break;
            if (source.progress) {
                source.progress->step();
                if (source.progress->stopRequested())
                    return ExportOutcome::Cancelled;
            }
        }
        return ExportOutcome::Done;
    } catch (const std::exception&) {
        tell(appCaption(), QStringLiteral("Quiv Viewer encountered an error whilst exporting your file information"),
             PromptIcon::Warning);
        return ExportOutcome::Failed;
    }
}

// Joins all lines in memory before the single write. The last line ends in CR LF too, which
// readTextLines relies on, and an empty list gives an empty file.
bool saveTextLines(const QStringList& lines, const QString& fileName)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    if (saveWhole(fileName, bytes))
        return true;
    tell(appCaption(),
         QStringLiteral("Quiv Viewer encountered an error whilst saving the file, %1 to disk.  The disk may be full or "
                        "you may not have write access to it")
             .arg(fileName),
         PromptIcon::Warning);
    return false;
}

// The file is touched only after Done. Either half reports its own failure, so the caller only has
// to look at the outcome.
ExportOutcome ExportTextList(const TextListSource& source, const TextListOptions& options, const QString& fileName)
{
    QStringList lines;
    const ExportOutcome outcome = exportTextListLines(source, options, lines);
    if (outcome != ExportOutcome::Done)
        return outcome;
    return saveTextLines(lines, fileName) ? ExportOutcome::Done : ExportOutcome::Failed;
}

} // namespace quiv
