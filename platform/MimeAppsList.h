// One mimeapps.list file edited line by line, so that every line this program did not write stays byte for byte.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace quiv {

// The "[Default Applications]" group of a mimeapps.list (the user's choice of
// the program that opens each MIME type). Only the lines changed through this
// class change; comments, other groups, blank lines and line endings stay as
// they were, so undoing every change gives the original bytes back.
class MimeAppsList {
public:
    // An empty list (a file that does not exist yet).
    MimeAppsList() = default;
    explicit MimeAppsList(const QByteArray& bytes);

    QByteArray bytes() const;

    // The whole line that names the default for the type ("image/jpeg=a.desktop;"),
    // without its line end; nothing when the group has no such line. MIME types
    // compare without regard to case.
    std::optional<QByteArray> defaultLine(const QString& mimeType) const;
    // The first desktop file id of that line ("a.desktop"), empty when none.
    QString defaultHandler(const QString& mimeType) const;

    // Puts the line in place of the type's line, or adds it at the end of the
    // group (making the group at the end of the file when there is none).
    void setDefaultLine(const QString& mimeType, const QByteArray& line);
    // Removes the type's line; the group itself stays.
    void removeDefaultLine(const QString& mimeType);

    // Undoes what setDefaultLine() added around a line: the group when it
    // holds no line any more, the line break added after a last line that had
    // none. Each is asked for by the caller, who knows whether it was added.
    void removeEmptyGroup();
    void removeFinalLineBreak();

    bool hasGroup() const { return groupHeader() >= 0; }
    bool endsWithLineBreak() const;
    bool isEmpty() const { return lines_.empty(); }

    static QByteArray lineFor(const QString& mimeType, const QString& desktopFileId);

private:
    struct Line {
        QByteArray text; // without its line end
        QByteArray end;  // "\n", "\r\n" or empty for a last line without one
    };
    int groupHeader() const;
    int groupEnd(int header) const; // the index after the group's last line
    int findType(const QString& mimeType) const;
    void appendLine(const QByteArray& text);

    std::vector<Line> lines_;
};

} // namespace quiv
