// An INI file held whole in memory and written back whole.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace quiv {

// Read from UTF-8 text with "key=value" lines under "[section]" headers and
// written back with CR LF line ends, through a temporary file that replaces
// the old one only once it is complete. Section names compare without case,
// keys with case (they are often file paths). Keys and values are escaped as
// escapeIniKey and escapeIniValue say. Lines the document does not change
// (comments, other sections, blank lines) are written back as they were read.
class IniDocument {
public:
    // A missing file reads as an empty document; false when the file exists
    // but cannot be read.
    bool load(const QString& path);
    // True when the file was replaced.
    bool save(const QString& path) const;

    std::optional<QString> value(const QString& section, const QString& key) const;
    // Replaces the key's entry in place, or adds it at the end of its section
    // (a missing section is added at the end of the document).
    void setValue(const QString& section, const QString& key, const QString& value);
    // True when there was an entry.
    bool remove(const QString& section, const QString& key);

    QByteArray toBytes() const;

private:
    struct Line {
        QByteArray raw;
        std::optional<QString> key; // set for an entry line
    };
    struct Section {
        QString name; // empty for the lines before the first header
        std::vector<Line> lines;
    };

    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;
    void parse(const QByteArray& bytes);

    std::vector<Section> sections_;
};

} // namespace quiv
