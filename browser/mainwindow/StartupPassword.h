// The start-up password: its stored verifier, the check of an answer and the question that asks for it.
#pragma once

#include <QString>

#include <cstdint>

namespace quiv {

// The stored value that means "no start-up password", besides 0 and nothing.
// No verifier ever has this form.
inline constexpr std::int32_t kNoPasswordCode = 1357;
QString noPasswordVerifier();

// Whether a stored verifier locks the program. Missing (empty), 0 and the
// no-password value leave it open; anything else locks it, also a verifier
// that cannot be read, so a damaged value never opens the lock.
bool isStartupPasswordSet(const QString& storedVerifier);

// Verifiers are salted, stretched keys of the password's UTF-8 bytes:
// "PBKDF2-SHA256$<iterations>$<salt>$<key>" with salt and key in base64.
inline constexpr int kPasswordIterations = 200000;

// The verifier of a password with a fresh random salt; empty when none can be
// formed (an empty password).
QString makePasswordVerifier(const QString& password, int iterations = kPasswordIterations);

// Whether the password matches the verifier; false for an empty password and
// for any verifier that cannot be read.
bool checkPassword(const QString& password, const QString& storedVerifier);

// Asks once for the password with the input box; empty when cancelled.
QString askPasswordOnce();

} // namespace quiv
