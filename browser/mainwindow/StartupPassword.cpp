#include "browser/mainwindow/StartupPassword.h"

namespace quiv {

bool isStartupPasswordSet(const QString& storedVerifier)
{
    const QString text = storedVerifier.trimmed();
    if (text.isEmpty())
        return false;
    bool isNumber = false;
    const int code = text.toInt(&isNumber);
    if (!isNumber)
        return true;
    return code != 0 && code != kNoPasswordCode;
}

} // namespace quiv
