// The program's command-line switches and the hand-over of a second start's arguments.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quiv {

// The program's command-line switches: "--reset", "--uninstall" and
// "--cam=DEVICE", and their older forms "/RESET" (any case), "/UNINSTALL"
// (exactly so) and "/CAM:DEVICE" (any case), which count only when no file of
// that name exists. A camera switch counts only at the start of an argument:
// a file path holding "/cam:" is a file.

bool isResetArgument(const QString& argument);
bool isUninstallArgument(const QString& argument);

// The camera device named by a camera argument, or nothing when the argument
// is not one.
std::optional<QString> isCameraParam(const QString& argument);

// The arguments as a second start hands them to the running instance: every
// file argument and a camera switch's folder made absolute against the second
// start's current folder, the other switches as they are.
QStringList absoluteArguments(const QStringList& arguments, const QString& currentFolder);

} // namespace quiv
