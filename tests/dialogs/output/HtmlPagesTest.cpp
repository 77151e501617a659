// The HTML pages of the web thumbnail index: exact header and page bytes, rows, empty cells, navigation, links and escaping.
#include "dialogs/output/HtmlPages.h"

#include "common/TestSupport.h"
#include "dialogs/output/HtmlExportDialog.h"
#include "platform/Prompts.h"

#include <QMap>
#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// The tags and texts of a page, read the way a browser tokenises HTML:
// a tag runs from "<" to ">", attribute values in double quotes may hold
// anything but a double quote, and character references are decoded.
struct Tag {
    // In lower case. An end tag keeps its slash, so "</TD>" is stored as "/td".
    QString name;
    // Names are in lower case and values decoded. An attribute without a value gets an empty
    // string, and of two with the same name the later one counts.
    QMap<QString, QString> attributes;
};
// Tags and texts are kept in page order but in separate lists. A text ends at the next tag, so
// markup slipping into a name would break that name into pieces.
struct ParsedPage {
    QList<Tag> tags;
    QStringList texts;
};

// Replaces only the five references listed here; anything else stays as written.
QString decoded(QString text)
{
    // "&amp;" must come last. "&amp;lt;" then becomes "&lt;", the text that was escaped; with the
    // ampersand first it would be decoded twice and end as "<".
    for (const auto& [reference, character] : {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&quot;", "\""},
                                               std::pair{"&nbsp;", " "}, std::pair{"&amp;", "&"}})
        text.replace(QLatin1String(reference), QLatin1String(character));
    return text;
}

// One index moves forward through the text, taking turns between a run of text and a whole tag.
// Input that breaks off inside a tag or a quoted value can push the index past the end, so each
// read is guarded by a check against the size.
ParsedPage parse(const QString& html)
{
    ParsedPage page;
    int i = 0;
    // Stops at the wanted character without taking it, so the caller has to step over it.
    const auto readUntil = [&](auto stop) {
        const int start = i;
        while (i < html.size() && !stop(html[i]))
            ++i;
        return html.mid(start, i - start);
    };
    while (i < html.size()) {
        if (html[i] != u'<') {
            const QString text = readUntil([](QChar c) { return c == u'<'; });
            // Trimming comes before decoding: blank runs between tags are dropped, while a cell
            // holding only "&nbsp;" is kept as a text of one space.
            if (!text.trimmed().isEmpty())
                page.texts << decoded(text.trimmed());
            continue;
        }
        ++i;
        Tag tag;
        tag.name = readUntil([](QChar c) { return c.isSpace() || c == u'>'; }).toLower();
        // Only a ">" outside quotes ends the tag, because quoted values are read whole further
        // down.
        while (i < html.size() && html[i] != u'>') {
            if (html[i].isSpace()) {
                ++i;
                continue;
            }
            const QString name = readUntil([](QChar c) { return c.isSpace() || c == u'=' || c == u'>'; }).toLower();
            QString value;
            if (i < html.size() && html[i] == u'=') {
                ++i;
                if (i < html.size() && html[i] == u'"') {
                    ++i;
                    // Only a raw double quote ends the value. A file name whose quote was left
                    // unescaped would therefore be cut short here, and its remainder would turn up
                    // as further attributes or tags.
                    value = readUntil([](QChar c) { return c == u'"'; });
                    ++i;
                } else {
                    value = readUntil([](QChar c) { return c.isSpace() || c == u'>'; });
                }
            }
            tag.attributes.insert(name, decoded(value));
        }
        ++i;
        page.tags << tag;
    }
    return page;
}

// The tags a page may contain. Names are compared in lower case, so the "H3" that the pages write
// matches "h3". "script" and "i" are left out, and the test with the hostile name relies on that.
const QSet<QString> kPageTags = {"!doctype", "html", "/html", "head", "/head", "meta", "title", "/title", "body", "/body",
                                 "center", "/center", "h1", "/h1", "h2", "/h2", "h3", "/h3", "h4", "/h4", "a", "/a",
                                 "table", "/table", "tr", "/tr", "td", "/td", "img", "br", "b", "/b", "div", "/div",
                                 "p", "font", "/font"};

// Pages are made in memory from lists of invented paths, so none of the images, thumbnails or
// folders named here has to exist. A test sets options, descriptions and thumbnail names, calls
// make() and compares the bytes, whole lines or parsed tags of the result.
class HtmlPagesTest : public ::testing::Test {
protected:
    // Wraps the list in the callbacks that makeHtmlPages reads from. A wrong outcome is reported
    // but does not stop the test, so callers assert the number of pages before indexing them.
    QList<HtmlPage> make(const QStringList& files, ExportOutcome expected = ExportOutcome::Done)
    {
        HtmlPageSource source;
        source.count = [&files] { return int(files.size()); };
        source.item = [&files](int index) { return files.at(index); };
        // A file without an entry gets an empty description.
        source.description = [this](const QString& file) { return descriptions.value(file); };
        QList<HtmlPage> pages;
        EXPECT_EQ(makeHtmlPages(options, source, thumbnails, pages), expected);
        return pages;
    }

    // Tests count and look up whole lines, not parts of them: "<td><div align=right>&nbsp;</div>"
    // does not count as a "<td>&nbsp;</td>".
    static QStringList lines(const HtmlPage& page) { return QString::fromUtf8(page.bytes).split(QStringLiteral("\r\n")); }
    static QStringList images(int count, const QString& folder = QStringLiteral("/pics"))
    {
        QStringList files;
        // Numbered from 1, so images(2) gives /pics/img1.jpg and /pics/img2.jpg.
        for (int n = 1; n <= count; ++n)
            files << folder + QStringLiteral("/img%1.jpg").arg(n);
        return files;
    }

    void SetUp() override
    {
        // The pages go to /web while most images lie in /pics, so with the options as they start,
        // links to images are full file addresses.
        options.htmlFile = QStringLiteral("/web/index.htm");
        options.title = QStringLiteral("My pictures");
    }

    HtmlPageOptions options;
    // From image path to thumbnail path. Most tests leave it empty, and the page then names the
    // thumbnail after the image: a.jpg gives a_thb.jpg.
    ThumbnailFiles thumbnails;
    QHash<QString, QString> descriptions;
    ScopedScriptedPrompts prompts;
};

TEST_F(HtmlPagesTest, TheHeaderSaysUtf8InItsExactBytes)
{
    options.title = QStringLiteral("Fish & <Chips>");
    // The header ends without a line end after "<center>", which is why the test of a whole page
    // adds one itself. The ampersand and both angle brackets of the title have to be escaped.
    EXPECT_EQ(htmlHeader(options).toUtf8(),
              QByteArray("<!doctype html public \"-//w3c//dtd html 4.0 transitional//en\">\r\n"
                         "<html>\r\n"
                         "<head>\r\n"
                         "   <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
                         "   <meta name=\"Author\" content=\"FRM\">\r\n"
                         "   <meta name=\"GENERATOR\" content=\"Quiv Viewer HTML Utility\">\r\n"
                         "   <title>Fish &amp; &lt;Chips&gt;</title>\r\n"
                         "</head>\r\n"
                         "<body text=\"#FFFFFF\" bgcolor=\"#000000\" link=\"#FF0000\" vlink=\"#FF8080\" "
                         "alink=\"#FF0000\">\r\n"
                         "<center>"));
}

TEST_F(HtmlPagesTest, APageOfOneImageInItsExactBytes)
{
    options.headingFolder = QStringLiteral("/pics");
    options.programSite = QStringLiteral("https://example.org/");
    options.homeLink = QStringLiteral("home.htm");
    options.homeName = QStringLiteral("Home");
    // The space tests two kinds of encoding: it becomes %20 in the addresses but stays a space in
    // the ALT text and the visible name.
    const QList<HtmlPage> pages = make({QStringLiteral("/pics/a b.jpg")});
    ASSERT_EQ(pages.size(), 1);
    // The number is added even when there is only one page.
    EXPECT_EQ(pages[0].file, QStringLiteral("/web/index1.htm"));
    // The header is taken from htmlHeader(), as its bytes are checked in the test above. A row has
    // five cells, so one image is followed by four blank ones. The table below it holds the links
    // to other pages, and with a single page both of its cells are blank.
    const QByteArray expected =
        htmlHeader(options).toUtf8() + "\r\n" +
        "<H3>Quiv Viewer Thumbnails: All images in <A HREF=\"file:///pics\">/pics</A></H3></center>\r\n"
        "<center><table CELLPADDING=12 >\r\n"
        "<tr ALIGN=CENTER VALIGN=BOTTOM>\r\n"
        "<td><center>\r\n"
        "<a href=\"file:///pics/a%20b.jpg\"><img SRC=\"a%20b_thb.jpg\" BORDER=2 ALT=\"a b.jpg\"></a>\r\n"
        "<br><a href=\"file:///pics/a%20b.jpg\">a b.jpg</a>\r\n"
        "</center></td>\r\n"
        "<td>&nbsp;</td>\r\n<td>&nbsp;</td>\r\n<td>&nbsp;</td>\r\n<td>&nbsp;</td>\r\n"
        "</tr>\r\n"
        "</table></center>\r\n"
        "<br>&nbsp;\r\n"
        "<center><table COLS=2 ><tr>\r\n"
        "<td>&nbsp;</td>\r\n"
        "<td><div align=right>&nbsp;</div>\r\n"
        "</td>\r\n</tr>\r\n</table></center>\r\n<center>\r\n"
        "<p><a href=\"home.htm\">Home</a>\r\n"
        "<p><font size=-1>Created with <a href=\"https://example.org/\">Quiv Viewer</a></font></center>\r\n"
        "</body>\r\n</html>\r\n";
    EXPECT_EQ(pages[0].bytes, expected);
}

TEST_F(HtmlPagesTest, TwelveImagesTenToAPageGiveTwoLinkedPagesWithEmptyCellsAtTheEnd)
{
    // Ten images fill two rows of five on the first page, and the other two start a single row on
    // the second.
    options.thumbnailsPerPage = 10;
    const QList<HtmlPage> pages = make(images(12));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].file, QStringLiteral("/web/index1.htm"));
    EXPECT_EQ(pages[1].file, QStringLiteral("/web/index2.htm"));

    const QStringList first = lines(pages[0]);
    EXPECT_EQ(first.count(QStringLiteral("<tr ALIGN=CENTER VALIGN=BOTTOM>")), 2);
    EXPECT_EQ(first.count(QStringLiteral("<td><center>")), 10);
    EXPECT_EQ(first.count(QStringLiteral("<td>&nbsp;</td>")), 1); // no previous page
    EXPECT_TRUE(first.contains(QStringLiteral("<td><div align=right><a href=\"index2.htm\"><b>Next Set</b></a></div>")));

    const QStringList second = lines(pages[1]);
    EXPECT_EQ(second.count(QStringLiteral("<tr ALIGN=CENTER VALIGN=BOTTOM>")), 1);
    EXPECT_EQ(second.count(QStringLiteral("<td><center>")), 2);
    // Five cells less two images leave three blanks. The missing link to a next page is not among
    // them, because its blank stands inside a div on a line of its own.
    EXPECT_EQ(second.count(QStringLiteral("<td>&nbsp;</td>")), 3);
    EXPECT_TRUE(second.contains(QStringLiteral("<td><a href=\"index1.htm\"><b>Previous Set</b></a></td>")));
    EXPECT_TRUE(second.contains(QStringLiteral("<td><div align=right>&nbsp;</div>")));
}

TEST_F(HtmlPagesTest, TheDescriptionLayoutPutsEachThumbnailBesideItsDescription)
{
    // This layout gives each image a row to itself, so three images make three rows instead of one
    // row of five cells.
    options.descriptionLayout = true;
    options.thumbnailsPerPage = 5;
    const QStringList files = images(3);
    descriptions.insert(files[1], QStringLiteral("Second & best"));
    const QList<HtmlPage> pages = make(files);
    ASSERT_EQ(pages.size(), 1);
    const QStringList page = lines(pages[0]);
    EXPECT_EQ(page.count(QStringLiteral("<tr ALIGN=CENTER VALIGN=BOTTOM>")), 3);
    // The two images without a description still get their cell, holding a single space, so the
    // columns stay in line.
    EXPECT_EQ(page.count(QStringLiteral("<td valign=center> </td>")), 2);
    EXPECT_EQ(page.count(QStringLiteral("<td valign=center>Second &amp; best</td>")), 1);
    // "Next Set" and "Previous Set" both end this way, so one check covers both links.
    EXPECT_FALSE(pages[0].bytes.contains("Set</b>"));
}

TEST_F(HtmlPagesTest, ThumbnailFilesOfTheFolderGetNoCellOfTheirOwn)
{
    options.thumbnailsPerPage = 5;
    // No thumbnail names are registered here, so a_thb.jpg can only be recognised by its name. It
    // still appears as the picture in the cell of a.jpg.
    const QList<HtmlPage> pages = make({QStringLiteral("/pics/a.jpg"), QStringLiteral("/pics/a_thb.jpg")});
    ASSERT_EQ(pages.size(), 1);
    const QStringList page = lines(pages[0]);
    EXPECT_EQ(page.count(QStringLiteral("<td><center>")), 1);
    EXPECT_TRUE(page.contains(
        QStringLiteral("<a href=\"file:///pics/a.jpg\"><img SRC=\"a_thb.jpg\" BORDER=2 ALT=\"a.jpg\"></a>")));
}

TEST_F(HtmlPagesTest, RelativeLinksReachFilesInsideTheHtmlFolderOnly)
{
    options.relativeLinks = true;
    options.thumbnailsInHtmlFolder = false;
    options.thumbnailsPerPage = 5;
    // With thumbnails kept outside the HTML folder, their places come from this map. The unusual
    // name b_thb_2.jpg shows that the registered path is used and not one worked out from the
    // image name.
    thumbnails.insert(QStringLiteral("/web/sub/a.jpg"), QStringLiteral("/web/sub/a_thb.jpg"));
    thumbnails.insert(QStringLiteral("/other/b.jpg"), QStringLiteral("/other/b_thb_2.jpg"));
    const QList<HtmlPage> pages = make({QStringLiteral("/web/sub/a.jpg"), QStringLiteral("/other/b.jpg")});
    ASSERT_EQ(pages.size(), 1);
    const QStringList page = lines(pages[0]);
    // Seen from /web, /web/sub/a.jpg becomes sub/a.jpg. /other lies outside that folder, so its
    // files keep full addresses instead of a path that climbs upwards.
    EXPECT_TRUE(page.contains(
        QStringLiteral("<a href=\"sub/a.jpg\"><img SRC=\"sub/a_thb.jpg\" BORDER=2 ALT=\"a.jpg\"></a>")));
    EXPECT_TRUE(page.contains(QStringLiteral(
        "<a href=\"file:///other/b.jpg\"><img SRC=\"file:///other/b_thb_2.jpg\" BORDER=2 ALT=\"b.jpg\"></a>")));
}

TEST_F(HtmlPagesTest, AHostileNameAndDescriptionStayText)
{
    // Holds a double quote to end an attribute, angle brackets to open tags, and an ampersand. The
    // file lies in /web, so its relative link is just this name in encoded form.
    const QString name = QStringLiteral("x\"><script>alert('&')<b q=\".jpg");
    const QString file = QStringLiteral("/web/") + name;
    options.relativeLinks = true;
    options.descriptionLayout = true;
    options.thumbnailsPerPage = 5;
    options.title = QStringLiteral("</title><script>");
    descriptions.insert(file, QStringLiteral("<i>not markup</i> & \"quoted\""));
    const QList<HtmlPage> pages = make({file});
    ASSERT_EQ(pages.size(), 1);

    const ParsedPage page = parse(QString::fromUtf8(pages[0].bytes));
    // Catches a script or i tag from the name, title or description. The b tag in the name is on
    // the allowed list, so the comparisons of whole texts and attributes below have to catch that
    // one.
    for (const Tag& tag : page.tags)
        EXPECT_TRUE(kPageTags.contains(tag.name)) << tag.name.toStdString();
    // The name must come back as one unbroken text; a raw "<" in it would have split it.
    EXPECT_TRUE(page.texts.contains(name));
    EXPECT_TRUE(page.texts.contains(QStringLiteral("<i>not markup</i> & \"quoted\"")));
    EXPECT_TRUE(page.texts.contains(QStringLiteral("</title><script>")));
    QStringList alts;
    QStringList links;
    for (const Tag& tag : page.tags) {
        if (tag.name == QLatin1String("img"))
            alts << tag.attributes.value(QStringLiteral("alt"));
        // Undoing the percent encoding after the parser has decoded the references gives back the
        // file name that a browser would ask for.
        if (tag.name == QLatin1String("a") && tag.attributes.contains(QStringLiteral("href")))
            links << QUrl::fromPercentEncoding(tag.attributes.value(QStringLiteral("href")).toUtf8());
    }
    EXPECT_EQ(alts, QStringList{name});
    // The image is linked twice, and both links must lead to the whole name.
    EXPECT_EQ(links.count(name), 2);
}

TEST_F(HtmlPagesTest, ImageButtonsLinkThePagesRelativelyOrByAddress)
{
    options.thumbnailsPerPage = 5;
    options.previousButton = QStringLiteral("/art/prev.gif");
    options.nextButton = QStringLiteral("/art/next.gif");
    for (const bool relative : {true, false}) {
        options.relativeLinks = relative;
        // Six images at five to a page make two pages, so the next button is expected on the first
        // and the previous button on the second.
        const QList<HtmlPage> pages = make(images(6));
        ASSERT_EQ(pages.size(), 2);
        // With relative links a button goes by its file name alone, although it lies in /art. That
        // works because the export dialog copies button images into the HTML folder. Links from
        // page to page are bare names in both cases.
        const QString folder = relative ? QString() : QStringLiteral("file:///art/");
        EXPECT_TRUE(lines(pages[0]).contains(QStringLiteral("<td><div align=right><a href=\"index2.htm\"><img SRC=\"") +
                                              folder + QStringLiteral("next.gif\" BORDER=0 ALT=\"Next Set\"></a></div>")));
        EXPECT_TRUE(lines(pages[1]).contains(QStringLiteral("<td><a href=\"index1.htm\"><img SRC=\"") + folder +
                                              QStringLiteral("prev.gif\" BORDER=0 ALT=\"Previous Set\"></a></td>")));
    }
}

TEST(HtmlExportValues, PageNamesColoursAndThumbnailCounts)
{
    EXPECT_EQ(htmlPageFile(QStringLiteral("/web/index.htm"), 1), QStringLiteral("/web/index1.htm"));
    // The number goes before the last suffix only, so the dot inside my.site is left alone.
    EXPECT_EQ(htmlPageFile(QStringLiteral("/web/my.site.htm"), 12), QStringLiteral("/web/my.site12.htm"));
    EXPECT_EQ(HtmlExportDialog::colourToHtmlHex(QColor(255, 0, 0)), QStringLiteral("#FF0000"));
    // Each channel takes two upper-case digits: 10 is padded to 0A, 171 is AB and 255 is FF.
    EXPECT_EQ(HtmlExportDialog::colourToHtmlHex(QColor(10, 171, 255)), QStringLiteral("#0AABFF"));
    // Rounds to the nearest multiple of five: 27 is two above 25 and goes down, 28 is two below 30
    // and goes up, and 25 stays as it is.
    for (const auto& [value, rounded] : {std::pair{27, 25}, std::pair{28, 30}, std::pair{25, 25}, std::pair{6, 5}})
        EXPECT_EQ(HtmlExportDialog::roundedThumbnailCount(value), rounded) << value;
}

} // namespace
} // namespace quiv
