// File associations as the desktop knows them: this program's desktop entry, its default handlers in the user's mimeapps.list files with the previous handlers kept as backups, and the favourites-list MIME type.
#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace quiv {

// A list file or desktop file that cannot be read or written.
class AssociationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One row of the associations window: the picture types chosen together.
struct AssociationRow {
    QString label;          // "JPEG Files (*.jpg, *.jpeg):"
    QStringList mimeTypes;  // the first one gives the row's state
};

// How the desktop opens files of a type, and how to change it.
//
// The default handler of a MIME type is the "[Default Applications]" line of
// the user's $XDG_CONFIG_HOME/mimeapps.list; a desktop-specific list
// ("gnome-mimeapps.list" for XDG_CURRENT_DESKTOP=GNOME) that exists comes
// first and is changed alongside it. Taking a type writes this program's line
// and keeps the line it replaced (or "None") as the backup in the registry
// store (HKEY_CLASSES_ROOT, key "<type>\Undo", one value per list file);
// giving it back puts that line back exactly, or removes ours where there was
// none. When every type has been given back, each list file is byte for byte
// what it was before this program first touched it.
//
// Usage (the associations window, the uninstall start):
//     FileAssociations associations(QCoreApplication::applicationFilePath());
//     for (const AssociationRow& row : FileAssociations::rows())
//         auto state = associations.ReadAssociation(row.mimeTypes.first());
//     associations.RegisterFileClass();
//     associations.WriteAssociation("image/png", true);
// Every routine throws AssociationError; changes made before a failure stay.
class FileAssociations {
public:
    // programFile: the program that the desktop entry starts.
    explicit FileAssociations(QString programFile);

    // The rows in the order the window shows them.
    static const std::vector<AssociationRow>& rows();
    // Every type the rows govern, in the order they are written.
    static QStringList associatedTypes();
    static QString desktopFileId();      // "quivview.desktop"
    static QString favouritesMimeType(); // "application/x-kolvo-favorites" (*.fvt)
    // Whether a desktop file id is this program's own: exactly desktopFileId()
    // (another program's id may well begin with "quiv" too).
    static bool IsOwnAssociation(const QString& desktopFileId);

    struct Association {
        bool own = false;
        QString previous; // the handler before this program's (or the current other one); "None" when none
    };
    Association ReadAssociation(const QString& mimeType) const;

    // own: this program becomes the default handler, the replaced line kept
    // as the backup (an existing backup is kept when the type is already
    // ours). Not own: where this program is the default, the backup is put
    // back; a type that opens with another program is left alone.
    void WriteAssociation(const QString& mimeType, bool own);

    // Writes this program's desktop entry, which offers it for every type of
    // the rows and for favourites lists.
    void RegisterFileClass();
    // Registers the favourites-list type through a MIME package of our own
    // and writes the desktop entry that opens it.
    void registerFavouritesType();
    // Gives every type back and removes the desktop entry, the program's icon
    // and the MIME package (with the MIME database when this program made it).
    void UninstallAllFormats();

    // The list files, the one that decides first.
    static QStringList listFiles();

private:
    void removeFavouritesType();

    QString programFile_;
};

} // namespace quiv
