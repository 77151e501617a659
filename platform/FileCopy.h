#pragma once

#include <QString>

namespace quiv {

// What a copy or move does when its target already exists.
enum class Collision { Replace, Refuse };

// The routines below return false and, when `error` is given, a reason in the
// system's words. None of them ever copies or moves a file onto itself (the
// same device and inode, whatever the path text): that is refused.

// Copies a regular file. The copy is written under a temporary name beside the
// target, flushed to disk and renamed into place, so a failed copy never
// leaves a partial target behind; it keeps the source's permissions and
// modification time.
bool copyFile(const QString& source, const QString& target, Collision collision, QString* error = nullptr);

// Copies a folder and everything in it, each file as copyFile does; symbolic
// links are copied as links. An existing target folder receives the entries.
bool copyFolder(const QString& source, const QString& target, Collision collision, QString* error = nullptr);

// Moves a file, link or folder: renamed on one file system, otherwise copied
// to the target and the source removed. A file whose source cannot be removed
// after the copy has its copy removed again, so a failed move never leaves two.
bool moveEntry(const QString& source, const QString& target, Collision collision, QString* error = nullptr);

// Removes a file or link, or a folder with everything in it; links inside are
// removed, never followed.
bool removeEntry(const QString& path, QString* error = nullptr);

} // namespace quiv
