/*
 * Takes apart and normalises "/"-separated paths purely as text, without looking at the disk. A
 * stored folder may start with a part between "!" marks, and "$" at its start stands for the
 * program folder; normalizeFolderPath resolves both. The name helpers first cut off the folder, so
 * a dot in a folder name is not taken for an extension.
 */
#include "browser/listing/PathHelpers.h"

namespace quiv {

namespace {

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= u' ';
}

QString trimmedOfControls(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlankOrControl(text[first]))
        ++first;
    while (last > first && isBlankOrControl(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

QString fileNameOf(const QString& file)
{
    // Without a slash lastIndexOf gives -1, so the cut starts at 0 and keeps the whole text.
    return file.mid(file.lastIndexOf(u'/') + 1);
}

// The position of the dot that starts the extension, or -1. A leading dot of
// a hidden file's name does not start an extension.
qsizetype extensionDot(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // In "a.tar.gz" the last dot is at 5 and the extension is "gz"; in ".profile" it is at 0,
    // which counts as none.
    return dot > 0 ? dot : -1;
}

} // namespace

// "!Label!/pics" gives "Label" as first part and "/pics" as second. Without a leading mark the
// first part is empty and the second is the whole path. With no closing mark, "!abc" gives "abc"
// for both.
QString GetPathInfo(const QString& path, bool firstPart)
{
    if (!path.startsWith(u'!'))
        return firstPart ? QString() : path;
    const QString rest = path.mid(1);
    const qsizetype mark = rest.indexOf(u'!');
    if (mark < 0)
        return rest;
    return firstPart ? rest.left(mark) : rest.mid(mark + 1);
}

QString normalizeFolderPath(const QString& path, bool addTrailingSeparator, const QString& programFolder)
{
    QString result = trimmedOfControls(path);
    if (result.isEmpty())
        return result;
    // The marked part goes first, so that a "$" behind it is at the front for the next step:
    // "!x!$/data" becomes "$/data".
    if (result.startsWith(u'!'))
        result = GetPathInfo(result, false);
    if (result.startsWith(u'$')) {
        QString folder = programFolder;
        // Trailing slashes go so that "$/data" with "/opt/quiv/" gives "/opt/quiv/data" without a
        // double slash.
        while (folder.size() > 1 && folder.endsWith(u'/'))
            folder.chop(1);
        result = folder + result.mid(1);
    }
    // The root stays "/" whatever was asked for; removing its slash would leave an empty path.
    if (result.isEmpty() || result == u"/")
        return result;
    const bool endsInSeparator = result.endsWith(u'/');
    if (addTrailingSeparator && !endsInSeparator)
        result += u'/';
    else if (!addTrailingSeparator && endsInSeparator)
        result.chop(1);
    return result;
}

QString ExtractJustExt(const QString& file)
{
    const QString name = fileNameOf(file);
    const qsizetype dot = extensionDot(name);
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString ExtractJustName(const QString& file)
{
    const QString name = fileNameOf(file);
    const qsizetype dot = extensionDot(name);
    return dot < 0 ? name : name.left(dot);
}

bool IsPlainName(const QString& name)
{
    // A slash would make the name reach into another folder, and a null character would end it
    // early in system calls.
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

QString PlainNameRule()
{
    return QStringLiteral("A file name cannot be \".\" or \"..\" and cannot contain \"/\".  Please enter a new name.");
}

} // namespace quiv
