#pragma once

#include <QString>

namespace quiv {

// The caption of the program's own message boxes.
inline QString appCaption()
{
    return QStringLiteral("Quiv Viewer");
}

} // namespace quiv
