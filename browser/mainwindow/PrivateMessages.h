#pragma once

#include <QEvent>

#include <optional>

namespace quiv {

// Messages the main window posts to itself, so that the work runs after the
// handler that asked for it has returned.
enum class PrivateMessage : int {
    AcquireCamera = 0x801,
    GetStarted = 0x802,
    TipsOnStart = 0x803,
    NewWindow = 0x804,
};

constexpr QEvent::Type eventTypeOf(PrivateMessage message)
{
    return QEvent::Type(QEvent::User + int(message));
}

inline std::optional<PrivateMessage> privateMessageOf(QEvent::Type type)
{
    for (PrivateMessage message : {PrivateMessage::AcquireCamera, PrivateMessage::GetStarted,
                                   PrivateMessage::TipsOnStart, PrivateMessage::NewWindow}) {
        if (eventTypeOf(message) == type)
            return message;
    }
    return std::nullopt;
}

} // namespace quiv
