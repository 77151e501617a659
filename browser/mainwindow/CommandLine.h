#pragma once

#include <QString>

#include <optional>

namespace quiv {

// The program's command-line switches: "--reset", "--uninstall" and
// "--cam=DEVICE", and their older forms "/RESET" (any case), "/UNINSTALL"
// (exactly so) and anything holding "/CAM:" (any case), which count only when
// no file of that name exists.

bool isResetArgument(const QString& argument);
bool isUninstallArgument(const QString& argument);

// The camera device named by a camera argument, or nothing when the argument
// is not one.
std::optional<QString> isCameraParam(const QString& argument);

} // namespace quiv
