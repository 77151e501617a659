// The numbered HTML pages of linked thumbnails that the web thumbnail index writes.
#pragma once

#include "browser/exports/ExportProgress.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace quiv {

struct HtmlPageOptions {
    QString htmlFile;            // the chosen page file; pages are its stem + number + extension
    QString title;               // plain text
    QString headingFolder;       // when set, the heading ends with a link to this folder instead of the title's end
    QString headingTag = QStringLiteral("H3");
    bool descriptionLayout = false; // one thumbnail and its description a row, else five thumbnails a row
    int thumbnailsPerPage = 25;
    bool relativeLinks = false;      // files inside the HTML folder are linked by their path from there
    bool thumbnailsInHtmlFolder = true;
    int border = 2;
    bool hideFileNames = false;
    QString previousButton;      // image files of the page links; empty gives text links
    QString nextButton;
    QString bodyText = QStringLiteral("#FFFFFF");
    QString background = QStringLiteral("#000000");
    QString link = QStringLiteral("#FF0000");
    QString visitedLink = QStringLiteral("#FF8080");
    QString homeLink;            // a link back to the home page when set
    QString homeName;
    QString programSite;         // the address behind "Quiv Viewer" in the footer
};

// The files of the pages, in list order: the file names and a reader of
// descriptions. The list is read live, so it may shrink while pages are made.
struct HtmlPageSource {
    std::function<int()> count;
    std::function<QString(int)> item;
    bool favouritesMode = false;
    std::function<QString(const QString&)> description; // plain text, empty when there is none
    ExportProgress* progress = nullptr;
};

// A page's name and its whole text.
struct HtmlPage {
    QString file;
    QByteArray bytes;
};

// "<", ">", "&" and double quotes as character references.
QString htmlText(const QString& text);
// A local file as a "file://" address, or a path relative to the HTML folder,
// percent-encoded for an attribute.
QString fileAddress(const QString& file);
QString relativeAddress(const QString& relativePath);

// The page file of number k: index.htm gives index1.htm, index2.htm, ...
QString htmlPageFile(const QString& htmlFile, int number);
// The folder of the chosen page file, with a trailing "/".
QString htmlFolderOf(const QString& htmlFile);

// The thumbnail each listed picture was written to (picture path to thumbnail
// path); a picture without one is shown through the name its thumbnail
// would have beside it.
using ThumbnailFiles = QHash<QString, QString>;

// The text before the first page's rows and after its last: the document
// header (UTF-8) and the footer with its optional home-page link.
QString htmlHeader(const HtmlPageOptions& options);
QString htmlFooter(const HtmlPageOptions& options);

// Makes every page in memory. Cancelled when the progress asks to stop
// between rows; a failure while one page is made asks whether to go on.
ExportOutcome makeHtmlPages(const HtmlPageOptions& options, const HtmlPageSource& source,
                            const ThumbnailFiles& thumbnails, QList<HtmlPage>& pages);

} // namespace quiv
