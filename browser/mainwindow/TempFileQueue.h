#pragma once

#include <QString>
#include <QStringList>

namespace quiv {

// Temporary copies the program makes beside a user's files or in its data
// folder. Each name is made unique and the file created exclusively, so no
// existing file is ever taken over; only files recorded here are deleted.
class TempFileQueue {
public:
    // Creates an empty file in the folder whose name starts with "~", the
    // file's stem and a unique part and ends with the file's extension;
    // records it and returns its path. Empty when it cannot be created.
    QString createTempCopy(const QString& folder, const QString& fileName);

    // Records a temporary file the program created by other means.
    void add(const QString& path);

    // Deletes every recorded file; a file that is already gone leaves the
    // queue, one that cannot be deleted stays for the next call.
    void deleteOldTempFiles();

    const QStringList& files() const { return files_; }

private:
    QStringList files_;
};

} // namespace quiv
