#pragma once

#include <QString>

namespace quiv {

// Small path routines that every window uses. Paths use "/" as their only
// separator; a folder path handed out with a trailing separator ends in
// exactly one "/".

// Splits a tagged path ("!tag!path"): the tag when firstPart is set, else the
// path. An untagged path has an empty tag and is its own path part.
QString GetPathInfo(const QString& path, bool firstPart);

// Normalises a folder path: trims blanks and control characters, resolves a
// tagged path to its path part, puts the program folder in place of a leading
// "$", then adds or removes the trailing separator. The root "/" is kept.
QString normalizeFolderPath(const QString& path, bool addTrailingSeparator, const QString& programFolder);

// The extension without its dot (empty when there is none) and the name
// without folder and extension.
QString ExtractJustExt(const QString& file);
QString ExtractJustName(const QString& file);

// Whether a name typed for a new file or folder names one entry of a folder:
// not empty, not "." or "..", without "/" and without NUL.
bool IsPlainName(const QString& name);

// What the user is told when a typed name is refused for not being plain.
QString PlainNameRule();

} // namespace quiv
