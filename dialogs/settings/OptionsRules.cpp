// How the options dialog shows stored settings in its controls and turns its controls back into settings.
#include "dialogs/settings/OptionsRules.h"

#include <array>

namespace quiv::options {

namespace {

// Converts between stored settings and what the controls show, keeping no state. Each value has a
// pair of functions, one per direction; the cache pair shares this table, whose positions are the
// combo indexes. E-mail sizes are worked out from the screen passed in, so both directions need
// the same one.
constexpr std::array<int, 5> kCacheCounts{0, 200, 500, 1000, 9999};
constexpr int kTypicalCacheChoice = 2;
const QString kDefaultAffix = QStringLiteral("^Copy of ");

QSize screenShare(int choice, QSize screen)
{
    switch (choice) {
    case HalfScreen:
        return {screen.width() / 2, screen.height() / 2};
    case ThreeQuarterScreen:
        // Divides first: a width of 1366 gives 341 * 3 = 1023. Both directions round alike, so the
        // choice is recognised.
        return {screen.width() / 4 * 3, screen.height() / 4 * 3};
    default:
        return screen;
    }
}

} // namespace

int CacheCountFromCombo(int index)
{
    return index >= 0 && index < int(kCacheCounts.size()) ? kCacheCounts[index] : kCacheCounts[kTypicalCacheChoice];
}

int CacheCountToCombo(int count)
{
    for (int index = 0; index < int(kCacheCounts.size()); ++index) {
        if (kCacheCounts[index] == count)
            return index;
    }
    // A stored 300 shows as index 2, which OK stores as 500.
    return kTypicalCacheChoice;
}

RenameAffix shownRenameAffix(const QString& stored)
{
    const QString affix = stored.isEmpty() ? kDefaultAffix : stored;
    if (affix.startsWith(u'^'))
        return {affix.mid(1), true};
    return {affix, false};
}

QString storedRenameAffix(const QString& stored, const RenameAffix& edited)
{
    if (edited.text.isEmpty())
        return stored;
    return edited.before ? u'^' + edited.text : edited.text;
}

EmailConversion shownEmailConversion(int stored)
{
    // 300 gives {true, true, 300}, 0 gives {true, false, 0} and -1 gives {false, true, 0}.
    return {stored >= 0, stored > 0 || stored < 0, stored > 0 ? stored : 0};
}

int storedEmailConversion(const EmailConversion& edited)
{
    if (!edited.convert)
        return -1;
    return edited.onlyLarger ? edited.minimumKb : 0;
}

EmailSize shownEmailSize(QSize stored, QSize screen)
{
    EmailSize shown;
    shown.limit = stored.width() != -1;
    if (!shown.limit)
        return shown;
    shown.custom = stored;
    shown.choice = CustomSize;
    for (int choice : {HalfScreen, ThreeQuarterScreen, FullScreen}) {
        // The width alone decides: 960 on a screen 1920 wide is HalfScreen.
        if (stored.width() == screenShare(choice, screen).width()) {
            shown.choice = choice;
            break;
        }
    }
    return shown;
}

QSize storedEmailSize(const EmailSize& edited, QSize screen)
{
    if (!edited.limit)
        return {-1, -1};
    return edited.choice == CustomSize ? edited.custom : screenShare(edited.choice, screen);
}

} // namespace quiv::options
