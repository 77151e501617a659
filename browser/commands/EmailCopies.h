// The smaller JPEG copies of pictures sent by e-mail, and the e-mail command's sending step.
#pragma once

#include <QString>
#include <QStringList>

namespace quiv {

class MainWindow;

// Whether the file's extension, in lower case, is ".jpg", ".jpeg" or ".jpe".
bool IsJPEGFileName(const QString& file);

// Loads the source, shrinks it into the box of the limits when it is larger
// (keeping its aspect ratio; a limit of 0 or less does not apply), and saves
// it to the target in the format its extension names, with the given JPEG
// quality when that is above 0. False when anything failed; the target is
// then as it was.
bool ResizeAndSaveImage(const QString& source, const QString& target, int maxWidth, int maxHeight, int quality);

// The file to send for the source: the source itself when it is small enough
// (minKB above 0 and the file at most that many kilobytes) or a JPEG and no
// size limit applies; otherwise a new JPEG copy in the target, or without a
// target under a free name in the private temporary folder. Empty when the
// copy could not be made.
QString MakeSendableCopy(const QString& source, int minKB, int maxWidth, int maxHeight, int quality,
                         const QString& target = {});

// Replaces, in place, each picture of the list by its sendable copy, with the
// progress shown; each copy is recorded for deletion at the program's end
// (convertedFiles), since the mail program may read it at any time. A
// failed copy asks whether to go on, keeping the picture as it is; false when
// the user stopped.
bool ResizeImageList(MainWindow& window, QStringList& files, int minKB, int maxWidth, int maxHeight);

// The e-mail command's last step: the reminder when conversion is off, or the
// sendable copies, then one message with the files attached.
void sendFilesOfEmailCommand(MainWindow& window, QStringList files);

} // namespace quiv
