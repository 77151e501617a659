#pragma once

#include <QString>

#include <cstdint>

namespace quiv {

// How an operation that meets a recoverable problem proceeds.
enum WarningAction : std::uint8_t { pgwaIgnore, pgwaOKBox, pgwaOKCancelBox, pgwaRaise };

// What a box action does on a thread that may not show a box: the caller of the
// work decides, per thread.
enum class OffGuiWarnings { Ignore, Refuse };

// Applies a warning action to one warning. Returns true when the operation goes
// on and false when it must refuse (the caller then raises its own exception).
// pgwaOKBox and pgwaOKCancelBox show a warning box through quiv::prompts() on
// the GUI thread; on any other thread they act as offGuiWarnings() says.
bool applyWarningAction(WarningAction action, const QString& caption, const QString& text);

// The off-GUI-thread behaviour of the calling thread (Ignore unless set).
OffGuiWarnings offGuiWarnings() noexcept;
void setOffGuiWarnings(OffGuiWarnings behaviour) noexcept;

// Sets the calling thread's off-GUI-thread behaviour for the guard's lifetime.
class ScopedOffGuiWarnings {
public:
    explicit ScopedOffGuiWarnings(OffGuiWarnings behaviour) noexcept;
    ~ScopedOffGuiWarnings();
    ScopedOffGuiWarnings(const ScopedOffGuiWarnings&) = delete;
    ScopedOffGuiWarnings& operator=(const ScopedOffGuiWarnings&) = delete;

private:
    OffGuiWarnings previous_;
};

} // namespace quiv
