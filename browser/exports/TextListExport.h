// The text list of the current list's files: paths with optional header, descriptions and picture information.
#pragma once

#include "browser/exports/ExportProgress.h"

#include <QString>
#include <QStringList>

namespace quiv {

class BrowseList;
class DescriptionStore;

struct TextListOptions {
    bool all = true;           // else only the selected items
    bool descriptions = false; // separator + the file's description, when it has one
    bool info = false;         // separator + " Info: " + size and depth of the picture
    bool header = false;       // "Quiv Viewer image list: " + heading, then an empty line
    QString separator;
    bool quoteFields = false;  // a field holding the separator, a quote or a line break is quoted as in CSV
};

// Where the lines come from: the list of the browse mode, read live (it may
// change while the export processes events), and what belongs to it.
struct TextListSource {
    const BrowseList& list;
    bool favouritesMode = false; // listed files that no longer exist are left out
    QString heading;             // GetModeHeading of the list
    const DescriptionStore& descriptions;
    ExportProgress* progress = nullptr;
};

// "All images in "NAME"" with the folder's last name or the favourites
// list's name; "Selected Bookmarks" for the unnamed favourites list.
QString GetModeHeading(bool favouritesMode, const QString& folder, const QString& favouritesList);

// The line of one file: its path, then the fields the options ask for.
QString textListLine(const QString& file, const TextListOptions& options, const DescriptionStore& descriptions);

// Builds the lines. Items that cannot be read are left out; a stop asked for
// through the progress ends the list early with Cancelled.
ExportOutcome exportTextListLines(const TextListSource& source, const TextListOptions& options, QStringList& lines);

// The lines as a file, each ended by CR LF, in UTF-8. The file is replaced
// only by a complete list: after a stop or a failure it stays as it was. A
// write error is reported to the user.
ExportOutcome ExportTextList(const TextListSource& source, const TextListOptions& options, const QString& fileName);
// Writes lines to the file, replacing it only once they are all written; a
// failure is reported to the user and gives false.
bool saveTextLines(const QStringList& lines, const QString& fileName);

} // namespace quiv
