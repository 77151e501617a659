#pragma once

#include <QString>

namespace quiv {

// The program's private temporary folder: made once per run inside the
// system's temporary folder, readable by its owner only (mode 0700), and
// removed with everything in it when the program ends. Ends with "/"; empty
// when it cannot be made.
QString privateTempFolder();

// Creates `path` as a new, empty file readable and writable by its owner only.
// Fails when anything of that name already exists, so two callers can never
// be handed the same name.
bool createExclusiveFile(const QString& path);

} // namespace quiv
