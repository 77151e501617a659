#pragma once

#include <QString>

#include <cstdint>

namespace quiv {

// A file size as the file label and the file dialogs show it: "734 bytes",
// or "(size + 512) div 1024 Kb" once the decimal text is longer than 3
// characters (short form) or 6 (long form); one "," before the last three
// digits of a number of more than three.
QString formatFileSize(std::int64_t size, bool shortForm);

} // namespace quiv
