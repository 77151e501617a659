#pragma once

#include <QString>

#include <cstdint>

namespace quiv {

// The stored code that means "no start-up password", besides 0.
inline constexpr std::int32_t kNoPasswordCode = 1357;

// Whether a stored verifier locks the program. Missing (empty), 0 and the
// no-password code leave it open; any other number locks it, and so does a
// verifier that is not a number, so a damaged value never opens the lock.
bool isStartupPasswordSet(const QString& storedVerifier);

// Asks for the start-up password and checks an answer against the stored
// verifier. Without a way to ask, every try gets an empty answer, so a
// locked program stays locked.
class StartupPassword {
public:
    virtual ~StartupPassword() = default;
    // The typed password; empty when the user cancels.
    virtual QString showpassworddialog() { return {}; }
    virtual bool checkaccesspw(const QString& password) const
    {
        (void)password;
        return false;
    }
};

} // namespace quiv
