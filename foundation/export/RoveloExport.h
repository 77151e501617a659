#pragma once

#include <QString>
#include <QStringList>

namespace quiv {

// Hands a list of pictures to the maker's slideshow program, DVD Rovelo.

// The program's path: the "EXEPath" setting of the product "DVD Rovelo". When
// that is empty or names no file, and the program "rovelo" is installed on the
// PATH (its default location here), that one instead; otherwise the setting
// unchanged, which may be empty or name a missing file.
QString FindRoveloProgram();

// Writes the files, then the extra files that are sound files ("*.MP3;*.WAV;"),
// one full path a line (CR LF), to a free "export.drl" in the temporary
// folder; runs the program on that list (with automatic: "/AUTO" and
// "/DELAY:" + delay follow) and waits until it ends; removes the list; then,
// with deleteSources, deletes the files (not the extra files). Any failure
// shows "An error was encountered exporting your files to DVD Rovelo." and no
// source file is deleted.
void ExportToRovelo(const QString& program, const QStringList& files, const QStringList* extraFiles, bool automatic,
                    int delay, bool deleteSources);

} // namespace quiv
