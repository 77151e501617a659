// How the options dialog shows stored settings in its controls and turns its controls back into settings.
#pragma once

#include <QSize>
#include <QString>

namespace quiv::options {

// The thumbnail storage choices: no stored thumbnails, 200, 500, 1000 and
// unlimited (9999).
int CacheCountFromCombo(int index);
// The choice of a stored count; a count that is none of the five shows the
// typical one.
int CacheCountToCombo(int count);

// The affix of suggested new names: a leading "^" makes it a prefix ("before"),
// anything else is a suffix ("after"). No stored affix means "^Copy of ",
// which is what a rename suggests without one.
struct RenameAffix {
    QString text;
    bool before = true;
};
RenameAffix shownRenameAffix(const QString& stored);
// An empty edit box keeps the stored affix.
QString storedRenameAffix(const QString& stored, const RenameAffix& edited);

// E-mail picture conversion: -1 none, 0 every picture, N > 0 only pictures
// larger than N KB.
struct EmailConversion {
    bool convert = false;
    bool onlyLarger = true;
    int minimumKb = 0; // 0: the spin box keeps its own value
};
EmailConversion shownEmailConversion(int stored);
int storedEmailConversion(const EmailConversion& edited);

// The e-mail picture size limit; (-1, -1) is no limit.
enum EmailSizeChoice { HalfScreen = 0, ThreeQuarterScreen = 1, FullScreen = 2, CustomSize = 3 };
struct EmailSize {
    bool limit = false;
    int choice = FullScreen;
    QSize custom; // invalid: the spin boxes keep their own values
};
EmailSize shownEmailSize(QSize stored, QSize screen);
QSize storedEmailSize(const EmailSize& edited, QSize screen);

} // namespace quiv::options
