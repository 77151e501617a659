// The hourglass for the lifetime of a scope, put back however the scope ends.
#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace quiv {

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace quiv
