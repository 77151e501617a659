#pragma once

#include <QString>
#include <QStringList>

namespace quiv {

// The user's shell folders by their traditional value names: "PERSONAL" (the
// XDG documents folder), "MY PICTURES" (the XDG pictures folder), "LOCAL
// APPDATA" ($XDG_DATA_HOME), "APPDATA" ($XDG_CONFIG_HOME), "DESKTOP" and
// "SENDTO" (the user's desktop entries, $XDG_DATA_HOME/applications). Names
// compare without case; any other name gives empty text. No trailing "/".
QString GetShellFolderPath(const QString& valueName);

// Copy, move and delete "through the shell": with questions, a progress window
// and the Trash. Paths always travel as lists, never joined into one text.
//
// Targets: one target per source, or one target folder for all sources. A
// target that is an existing folder receives the source under its own name.
// When a target exists: with renameOnCollision the entry gets a free name
// ("pic (2).jpg"); otherwise, when asking, the user is asked whether to
// replace it (No skips the entry, Cancel ends the operation); otherwise it is
// replaced. A failure is reported to the user and ends the operation. The
// result is true when every entry was done and the user cancelled nothing.
bool ShellCopyFiles(const QStringList& sources, const QStringList& targets, bool renameOnCollision,
                    bool noConfirm);
// Note the last flag: true asks, the opposite sense of ShellCopyFiles.
bool ShellMoveFiles(const QStringList& sources, const QStringList& targets, bool renameOnCollision,
                    bool confirm);
// Deletes files and folders (folders with everything in them): with recycle
// into the freedesktop Trash, else for good. With confirm the user is asked
// first; silent shows no progress; showErrors reports failures. An entry that
// cannot be trashed is deleted for good only when the user says so, asked
// whatever the other flags say.
bool ShellDeleteFiles(const QStringList& files, bool recycle, bool confirm, bool silent, bool showErrors);

} // namespace quiv
