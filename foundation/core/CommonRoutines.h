#pragma once

#include "platform/RegistryStore.h"

#include <QChar>
#include <QDateTime>
#include <QString>

#include <stdexcept>

class QLineEdit;
class QWidget;

namespace quiv {

// The exception the foundation routines raise for their own failures. It
// carries only its message text.
class OperationError : public std::runtime_error {
public:
    explicit OperationError(const QString& message);
    QString message() const;
};

// ---- Settings in the registry store ----------------------------------------

// "SOFTWARE\Tovane\" + product + "\" + section.
QString AppSettingsKey(const QString& product, const QString& section);

// Creates the key when missing. A non-empty value is written; an empty value
// deletes the named value instead. Raises OperationError "Error encountered saving
// registry" when the store cannot be written.
void RegistryWriteString(RegistryRoot root, const QString& key, const QString& name, const QString& value);
void WriteAppSetting(const QString& product, const QString& section, const QString& name, const QString& value);

// The named value, empty when it is missing. A missing key is created empty;
// when the store cannot be written at that moment the read still gives empty
// text and nothing fails.
QString RegistryReadString(RegistryRoot root, const QString& key, const QString& name);
QString ReadAppSetting(const QString& product, const QString& section, const QString& name);

// Deletes the key with all of its sub-keys; nothing happens when it is missing.
// Raises OperationError "Error encountered saving registry" when the store cannot be written.
void RegistryDeleteKey(RegistryRoot root, const QString& key);
// Deletes the named value; nothing happens when the key or the value is missing.
// Raises OperationError "Error encountered saving registry" when the store cannot be written.
void RegistryDeleteValue(RegistryRoot root, const QString& key, const QString& name);

// ---- Boolean and number text -------------------------------------------------

QString BoolToStr(bool flag);
// "true" or "false" in any case; any other text gives the default.
bool StrToBoolDef(const QString& text, bool defaultValue);
// The text as a decimal integer (else the default), then limited to lo..hi by Clamp.
int StrToIntRange(const QString& text, int lo, int hi, int defaultValue);
// hi when value > hi; else lo when value < lo; else value.
int Clamp(int value, int lo, int hi);
int Max(int a, int b);
int MaxInteger(int a, int b);
int Min(int a, int b);
// a * b / 100, rounded with halves to the even neighbour.
int PercentOf(int a, int b);

// A size designed at 96 pixels per inch scaled to the screen, truncated.
int ScaleForDPI(int size);
int ScaleForDPI(int size, int pixelsPerInch);
// The primary screen's logical pixels per inch (96 without a screen), or the
// value a ScopedPixelsPerInch currently sets.
int screenPixelsPerInch();

// Makes ScaleForDPI use the given pixels per inch while it lives.
class ScopedPixelsPerInch {
public:
    explicit ScopedPixelsPerInch(int pixelsPerInch);
    ~ScopedPixelsPerInch();
    ScopedPixelsPerInch(const ScopedPixelsPerInch&) = delete;
    ScopedPixelsPerInch& operator=(const ScopedPixelsPerInch&) = delete;

private:
    int previous_;
};

// ---- Text helpers ------------------------------------------------------------

// Only the letters a to z change.
QString upperCaseAscii(const QString& text);

// Removes every occurrence of part (with case), also those that a removal forms.
QString RemoveAllText(const QString& text, const QString& part);
// Replaces every occurrence of oldText by newText, ignoring case, also those
// that a replacement forms. Raises OperationError "Circular replacement error" when
// newText contains oldText, or when the replacements can be seen never to end.
QString ReplaceTextAll(const QString& text, const QString& oldText, const QString& newText);
QString ReplaceChar(const QString& text, QChar from, QChar to);
// What follows the first occurrence of marker (ignoring case); the whole text
// when it does not occur.
QString TextAfter(const QString& text, const QString& marker);
QString DeleteFirstChars(const QString& text, int count);

// ---- Version, date and focus -------------------------------------------------

// The program's own version for the running program file, "?.?" for any other.
QString GetFileProductVersion(const QString& fileName);
QString GetAppVersion();

// The date in the user's short date format, a blank, and the time in the user's
// short time format, in hours and minutes.
QString DateTimeToText(const QDateTime& value);

// Focuses the control when it is enabled and showing.
void SafeSetFocus(QWidget* control);
// Focuses the edit box and selects all of its text.
void FocusAndSelectAll(QLineEdit* edit);

} // namespace quiv
