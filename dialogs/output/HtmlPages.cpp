// The numbered HTML pages of linked thumbnails that the web thumbnail index writes.

#include "dialogs/output/HtmlPages.h"

#include "foundation/core/AppCaption.h"
#include "foundation/files/FileRoutines.h"
#include "platform/Prompts.h"
#include "platform/SystemPath.h"

#include <QFileInfo>
#include <QUrl>

#include <exception>

namespace quiv {
namespace {

// Builds the numbered thumbnail pages in memory as HTML text; writing them to disk is left to the
// caller. makeHtmlPages prepares one header and one footer, then loops, letting a single
// PageWriter carry its place in the list from one page to the next. Each page is a list of lines:
// header, heading, table rows, links to the neighbouring pages, footer, joined by pageBytes. The
// pieces open and close each other's tags, so their order and wording must be changed together.
const QString kQ = QStringLiteral("\"");
const QString kCRLF = QStringLiteral("\r\n");
// Marks an entry that is passed over, as distinct from the empty string, which means the list has
// ended.
const QString kSkipped = QStringLiteral("ERR");

QString quoted(const QString& attribute)
{
    return kQ + attribute + kQ;
}

// Walks the list for one export, as the pages take its files.
class PageWriter {
public:
    // The writer keeps references to all three arguments, so they must outlive it. The folder is
    // worked out once here because each address is compared with it.
    PageWriter(const HtmlPageOptions& options, const HtmlPageSource& source, const ThumbnailFiles& thumbnails)
        : options_(options), source_(source), thumbnails_(thumbnails), htmlFolder_(htmlFolderOf(options.htmlFile))
    {
    }

    // Asks for the count afresh each time, so a list that shrinks during the export ends the pages
    // early instead of being read past its end.
    bool atEnd() const { return index_ >= source_.count(); }
    int index() const { return index_; }
    void skip() { ++index_; }

    // The rows of one page; false when the user asked to stop.
    bool addRows(QStringList& lines)
    {
        // With 25 thumbnails a page this gives 25 rows in the description layout, or 25 / 5 = 5
        // rows of five cells. The division drops any remainder.
        const int rows = options_.descriptionLayout ? options_.thumbnailsPerPage : options_.thumbnailsPerPage / 5;
        for (int row = 0; row < rows; ++row) {
            lines << QStringLiteral("<tr ALIGN=CENTER VALIGN=BOTTOM>");
            if (options_.descriptionLayout) {
                AddThumbnailCell(lines);
                AddDescriptionCell(lines);
            } else {
                for (int cell = 0; cell < 5; ++cell)
                    AddThumbnailCell(lines);
            }
            lines << QStringLiteral("</tr>");
            // Checked after a whole row, so the last row is always filled up. With 27 files and 25
            // a page, the second page gets one row of two pictures and three blank cells, and no
            // empty rows follow.
            if (atEnd())
                return true;
            // Tested after the end check, so a stop request that arrives with the last row no
            // longer cancels the page.
            if (source_.progress && source_.progress->stopRequested())
                return false;
        }
        return true;
    }

private:
    // Takes the next entry and moves on by one. Returns its path, kSkipped for an entry to pass
    // over, or an empty string at the end, and leaves the matching description for
    // AddDescriptionCell.
    QString NextExportFile()
    {
        if (atEnd()) {
            description_ = QStringLiteral(" ");
            return QString();
        }
        QString file = source_.item(index_);
        // Favourites are dropped when the file no longer exists. In the other modes entries
        // containing "_thb." in any letter case are dropped, so that thumbnails do not get
        // thumbnails of their own.
        const bool skipped = source_.favouritesMode ? !pathExists(file)
                                                    : file.toUpper().contains(QLatin1String("_THB."));
        if (skipped)
            file = kSkipped;
        if (options_.descriptionLayout) {
            const QString stored = skipped || !source_.description ? QString() : source_.description(file);
            // A single blank stands for a missing description, so the text of the previous picture
            // never stays behind.
            description_ = stored.isEmpty() ? QStringLiteral(" ") : stored;
        }
        // Advances only after the entry has been read. If reading throws, the index still points
        // at that entry, which makeHtmlPages relies on to notice a page that got nowhere.
        ++index_;
        if (source_.progress)
            source_.progress->step();
        return file;
    }

    // A file inside the HTML folder by its path from there, when asked to.
    QString addressOf(const QString& file, bool relative) const
    {
        // Both sides end in "/", so "/site/web2/a.jpg" is not taken to be inside "/site/web/". For
        // "/site/web/pics/a.jpg" the ten characters of the folder are cut off and "pics/a.jpg"
        // remains.
        if (relative && QFileInfo(file).absolutePath().append(u'/').startsWith(htmlFolder_))
            return relativeAddress(file.mid(htmlFolder_.size()));
        return fileAddress(file);
    }

    QString thumbnailAddress(const QString& file) const
    {
        // Gives an empty string for a picture with no recorded thumbnail; both branches below then
        // fall back on the name from thumbnailNameOf.
        const QString thumbnail = thumbnails_.value(file);
        // Thumbnails kept in the HTML folder are linked by bare file name, whether or not relative
        // links were asked for.
        if (options_.thumbnailsInHtmlFolder)
            return relativeAddress(QFileInfo(thumbnail.isEmpty() ? thumbnailNameOf(file) : thumbnail).fileName());
        return addressOf(thumbnail.isEmpty() ? thumbnailNameOf(file) : thumbnail, options_.relativeLinks);
    }

    static QString thumbnailNameOf(const QString& file)
    {
        const QFileInfo info(file);
        // Only the last extension is replaced: "/p/cat.big.png" gives "/p/cat.big_thb.jpg".
        return IncludeTrailingSlash(info.path()) + info.completeBaseName() + QStringLiteral("_thb.jpg");
    }

    void AddThumbnailCell(QStringList& lines)
    {
        QString file;
        // Passed-over entries use up no cell, so the pictures close up without gaps. The loop ends
        // because each pass advances the index and the end of the list gives an empty string.
        do
            file = NextExportFile();
        while (file == kSkipped);
        if (file.isEmpty()) {
            // Past the end of the list a blank cell keeps the row at its full number of columns.
            lines << QStringLiteral("<td>&nbsp;</td>");
            return;
        }
        // Percent-encoded first as an address, then escaped as an attribute value. The file name
        // below is shown as text, so it is only escaped.
        const QString link = htmlText(addressOf(file, options_.relativeLinks));
        const QString name = htmlText(QFileInfo(file).fileName());
        lines << QStringLiteral("<td><center>");
        lines << QStringLiteral("<a href=") + quoted(link) + QStringLiteral("><img SRC=") +
                     quoted(htmlText(thumbnailAddress(file))) + QStringLiteral(" BORDER=") +
                     QString::number(options_.border) + QStringLiteral(" ALT=") + quoted(name) + QStringLiteral("></a>");
        if (!options_.hideFileNames)
            lines << QStringLiteral("<br><a href=") + quoted(link) + QStringLiteral(">") + name + QStringLiteral("</a>");
        lines << QStringLiteral("</center></td>");
    }

    // Must follow AddThumbnailCell in the same row, since description_ belongs to the file taken
    // last.
    void AddDescriptionCell(QStringList& lines)
    {
        lines << QStringLiteral("<td valign=center>") + htmlText(description_) + QStringLiteral("</td>");
    }

    const HtmlPageOptions& options_;
    const HtmlPageSource& source_;
    const ThumbnailFiles& thumbnails_;
    const QString htmlFolder_;
    int index_ = 0;
    // Starts as a blank, the same value that stands for no description.
    QString description_ = QStringLiteral(" ");
};

QString headingLine(const HtmlPageOptions& options)
{
    QString heading = htmlText(options.title);
    // A heading folder replaces the title in the visible heading only; the title element in
    // htmlHeader still uses options.title.
    if (!options.headingFolder.isEmpty())
        heading = QStringLiteral("Quiv Viewer Thumbnails: All images in <A HREF=") +
                  quoted(htmlText(fileAddress(options.headingFolder))) + QStringLiteral(">") +
                  htmlText(options.headingFolder) + QStringLiteral("</A>");
    // The closing center tag matches the one htmlHeader opens on its last line.
    return u'<' + options.headingTag + u'>' + heading + QStringLiteral("</") + options.headingTag +
           QStringLiteral("></center>");
}

// The link to another page: its name, or a button picture.
QString pageLink(const HtmlPageOptions& options, const QString& button, const QString& text, int number)
{
    QString label = QStringLiteral("<b>") + text + QStringLiteral("</b>");
    if (!button.isEmpty()) {
        // With relative links only the file name of the button picture is used, so the page looks
        // for it in its own folder.
        const QString source = options.relativeLinks ? relativeAddress(QFileInfo(button).fileName()) : fileAddress(button);
        label = QStringLiteral("<img SRC=") + quoted(htmlText(source)) + QStringLiteral(" BORDER=0 ALT=") + quoted(text) +
                QStringLiteral(">");
    }
    // Pages link to each other by file name alone, as they all share one folder. The set can
    // therefore be moved as a whole.
    const QString page = relativeAddress(QFileInfo(htmlPageFile(options.htmlFile, number)).fileName());
    return QStringLiteral("<a href=") + quoted(htmlText(page)) + u'>' + label + QStringLiteral("</a>");
}

// Closes the thumbnail table and starts a two-column table with the page links. The second cell,
// its row and the table are left open, and htmlFooter closes them.
void addNavigation(const HtmlPageOptions& options, int number, bool last, QStringList& lines)
{
    lines << QStringLiteral("</table></center>") << QStringLiteral("<br>&nbsp;")
          << QStringLiteral("<center><table COLS=2 ><tr>");
    // The first page has no predecessor and the last no successor; a blank cell keeps the other
    // link on its own side.
    lines << (number == 1 ? QStringLiteral("<td>&nbsp;</td>")
                          : QStringLiteral("<td>") + pageLink(options, options.previousButton,
                                                              QStringLiteral("Previous Set"), number - 1) +
                                QStringLiteral("</td>"));
    lines << (last ? QStringLiteral("<td><div align=right>&nbsp;</div>")
                   : QStringLiteral("<td><div align=right>") +
                         pageLink(options, options.nextButton, QStringLiteral("Next Set"), number + 1) +
                         QStringLiteral("</div>"));
}

QByteArray pageBytes(const QStringList& lines)
{
    // Each line, the last included, gets a CRLF. The bytes are UTF-8 to agree with the charset
    // that htmlHeader declares.
    QString text;
    for (const QString& line : lines)
        text += line + kCRLF;
    return text.toUtf8();
}

} // namespace

QString htmlText(const QString& text)
{
    return text.toHtmlEscaped();
}

QString fileAddress(const QString& file)
{
    return fileUrl(file).toString(QUrl::FullyEncoded);
}

QString relativeAddress(const QString& relativePath)
{
    // The slash is left as it is so that folders still work, while characters with a meaning in
    // addresses are encoded: "my pics/a#1.jpg" gives "my%20pics/a%231.jpg". The result is plain
    // ASCII, so reading it as Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(relativePath, "/"));
}

QString htmlPageFile(const QString& htmlFile, int number)
{
    const QFileInfo info(htmlFile);
    const QString suffix = info.suffix();
    // The number goes before the last extension, as in "my.index.htm" to "my.index2.htm". A name
    // without an extension gets no trailing dot: "index" becomes "index2".
    return IncludeTrailingSlash(info.path()) + info.completeBaseName() + QString::number(number) +
           (suffix.isEmpty() ? QString() : u'.' + suffix);
}

QString htmlFolderOf(const QString& htmlFile)
{
    return IncludeTrailingSlash(QFileInfo(htmlFile).absolutePath());
}

QString htmlHeader(const HtmlPageOptions& options)
{
    // The text ends with an open center tag and no line break; headingLine closes the tag and
    // pageBytes adds the break. The active link colour is the same as the link colour.
    return QStringLiteral("<!doctype html public \"-//w3c//dtd html 4.0 transitional//en\">") + kCRLF +
           QStringLiteral("<html>") + kCRLF + QStringLiteral("<head>") + kCRLF +
           QStringLiteral("   <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">") + kCRLF +
           QStringLiteral("   <meta name=\"Author\" content=\"FRM\">") + kCRLF +
           QStringLiteral("   <meta name=\"GENERATOR\" content=\"Quiv Viewer HTML Utility\">") + kCRLF +
           QStringLiteral("   <title>") + htmlText(options.title) + QStringLiteral("</title>") + kCRLF +
           QStringLiteral("</head>") + kCRLF + QStringLiteral("<body text=") + quoted(htmlText(options.bodyText)) +
           QStringLiteral(" bgcolor=") + quoted(htmlText(options.background)) + QStringLiteral(" link=") +
           quoted(htmlText(options.link)) + QStringLiteral(" vlink=") + quoted(htmlText(options.visitedLink)) +
           QStringLiteral(" alink=") + quoted(htmlText(options.link)) + u'>' + kCRLF + QStringLiteral("<center>");
}

QString htmlFooter(const HtmlPageOptions& options)
{
    // Begins by closing the cell, row, table and center that addNavigation left open, so it can't
    // be used without that text before it.
    QString footer = QStringLiteral("</td>") + kCRLF + QStringLiteral("</tr>") + kCRLF +
                     QStringLiteral("</table></center>") + kCRLF + QStringLiteral("<center>") + kCRLF;
    if (!options.homeLink.isEmpty()) {
        // The home name matters only when there is a home link, and falls back on a fixed label
        // when empty.
        const QString name = options.homeName.isEmpty() ? QStringLiteral("Home Page") : options.homeName;
        footer += QStringLiteral("<p><a href=") + quoted(htmlText(options.homeLink)) + u'>' + htmlText(name) +
                  QStringLiteral("</a>") + kCRLF;
    }
    const QString program = options.programSite.isEmpty()
                                ? QStringLiteral("Quiv Viewer")
                                : QStringLiteral("<a href=") + quoted(htmlText(options.programSite)) +
                                      QStringLiteral(">Quiv Viewer</a>");
    return footer + QStringLiteral("<p><font size=-1>Created with ") + program + QStringLiteral("</font></center>") +
           kCRLF + QStringLiteral("</body>") + kCRLF + QStringLiteral("</html>");
}

ExportOutcome makeHtmlPages(const HtmlPageOptions& options, const HtmlPageSource& source,
                            const ThumbnailFiles& thumbnails, QList<HtmlPage>& pages)
{
    // Starts from an empty list, but a cancelled run can leave the pages finished so far in it.
    // Only a result of Done means the set is complete.
    pages.clear();
    const QString header = htmlHeader(options);
    const QString footer = htmlFooter(options);
    // Lives outside the loop because its index is what makes page 2 start where page 1 stopped.
    PageWriter writer(options, source, thumbnails);
    for (int number = 1;; ++number) {
        // Remembered so that the handler below can tell whether the failed page took any entries.
        const int firstIndex = writer.index();
        try {
            QStringList lines{header, headingLine(options), QStringLiteral("<center><table CELLPADDING=12 >")};
            if (!writer.addRows(lines))
                return ExportOutcome::Cancelled;
            // The end is tested after the rows are made: with exactly 25 files and 25 a page, page
            // 1 is already the last and gets no link to a next page.
            addNavigation(options, number, writer.atEnd(), lines);
            lines << footer;
            // Appended as the last step, so a page that fails part way is never added.
            pages.append({htmlPageFile(options.htmlFile, number), pageBytes(lines)});
        } catch (const std::exception&) {
            const PromptAnswer answer = ask(appCaption(),
                                            QStringLiteral("Quiv Viewer encountered an error whilst exporting your file "
                                                           "information.  Do you want to continue processing files?"),
                                            PromptIcon::Warning, PromptButtons::OkCancel, PromptAnswer::Ok);
            if (answer == PromptAnswer::Cancel)
                return ExportOutcome::Cancelled;
            // If the very first entry of a page fails, the index has not moved and the next page
            // would fail on it again for ever, so it is skipped. If entry 7 fails on a page begun
            // at 0, the next page starts at 7, and only a second failure there skips it.
            if (writer.index() == firstIndex)
                writer.skip();
        }
        // Tested after the page is made, so even an empty list gives one page, filled with a row
        // of blank cells.
        if (writer.atEnd())
            return ExportOutcome::Done;
    }
}

} // namespace quiv
