#pragma once

#include <QSplitter>

namespace quiv {

// The size of a splitter's first pane, and setting it while the second pane
// takes the rest.
inline int leadingSize(const QSplitter* splitter)
{
    return splitter->sizes().value(0);
}

inline void setLeadingSize(QSplitter* splitter, int size)
{
    int total = 0;
    for (int part : splitter->sizes())
        total += part;
    if (total <= 0)
        total = splitter->orientation() == Qt::Horizontal ? splitter->width() : splitter->height();
    splitter->setSizes({size, qMax(0, total - size)});
}

} // namespace quiv
