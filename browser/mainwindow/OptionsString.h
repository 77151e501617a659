#pragma once

#include <QString>

#include <array>

namespace quiv {

// The packed Options setting: 22 decimal digits, each one option of the main
// window, stored with two check digits appended.
class OptionsString {
public:
    static constexpr int kDigitCount = 22;
    static constexpr const char* kDefaultDigits = "1111132101010200100011";

    // Positions with a meaning of their own.
    enum Position : int {
        StartMode = 5,
        SlideshowOrder = 6,
        ShrinkLarge = 7,
        StretchSmall = 8,
        RememberLastFolder = 9,
        Unused10 = 10,
        SlideshowLoops = 11,
        DelayTens = 12,
        DelayUnits = 13,
        FastLoading = 14,
        FastMode = 16,
        LoadMethod = 17,
        Unused18 = 18,
        Unused19 = 19,
        NewShowCancelsLoad = 20,
        Unused21 = 21,
    };

    // The result of reading a stored text.
    enum class ReadResult { Accepted, Corrupted, ReplacedByDefault };

    OptionsString();

    // The check digits of a digit string: the sum of the digit values modulo
    // 100, as two digits. Empty when the text holds anything but digits.
    static QString checkDigitsOf(const QString& digits);

    // Reads a stored text (digits + check). A wrong check is accepted on the
    // first run of a new version; otherwise it counts as corrupted. A text that
    // is not exactly 22 digits after the check is removed, or holds anything but
    // digits, is replaced by the default digits.
    ReadResult read(const QString& stored, bool firstRunOfVersion);

    // The 22 digits followed by their check digits.
    QString packed() const;
    QString digits() const;

    int digit(int position) const { return digits_.at(position); }
    void setDigit(int position, int value);

private:
    bool assign(const QString& digits);

    std::array<int, kDigitCount> digits_{};
};

} // namespace quiv
