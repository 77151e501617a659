// The view control's own mouse cursors: open and grabbing hand, cross-hair and move arrows.
#pragma once

#include <QCursor>

namespace quiv {

// 32 × 32 cursors, made on first use. Hot spots: the hands (16, 12), the
// cross-hair (15, 15), the move arrows (16, 15).
const QCursor& openHandCursor();
const QCursor& grabbingHandCursor();
const QCursor& crossHairCursor();
const QCursor& moveCursor();

} // namespace quiv
