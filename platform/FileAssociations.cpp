// File associations as the desktop knows them: this program's desktop entry, its default handlers in the user's mimeapps.list files with the previous handlers kept as backups, and the favourites-list MIME type.

#include "platform/FileAssociations.h"

#include "platform/DesktopEntry.h"
#include "platform/Launch.h"
#include "platform/MimeAppsList.h"
#include "platform/ProgramIcon.h"
#include "platform/RegistryStore.h"
#include "platform/SaveWhole.h"
#include "platform/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace quiv {

namespace {

// Serves both as the stored backup of a type that had no line and as the answer when a type has no
// handler. Storing it, rather than nothing, lets anyBackupFor() see that the type was taken.
const QString kNone = QStringLiteral("None");

// Per list file, what this program added around its lines, so that the
// last give-back can take it away again.
const QString kListFlagsKey = QStringLiteral("Quiv.MimeApps\\");
// For these flags only the presence of the value counts; flag() does not look at its text.
const QString kCreatedFile = QStringLiteral("CreatedFile");
const QString kCreatedGroup = QStringLiteral("CreatedGroup");
const QString kAddedLineBreak = QStringLiteral("AddedLineBreak");

// Set when the favourites package made the user's MIME database folder, so
// that the uninstall can take the whole database away again.
const QString kMimeDatabaseKey = QStringLiteral("Quiv.MimeDatabase");
const QString kCreatedFolder = QStringLiteral("CreatedFolder");

// Lower case makes every spelling of a type share one key: "Image/PNG" gives "image/png\Undo".
// Only the backslash separates key levels here, so the type with its slash is a single level.
QString backupKey(const QString& mimeType)
{
    return mimeType.toLower() + QStringLiteral("\\Undo");
}

// The bare file name is enough to tell the lists apart, because listFiles() takes them all from
// one folder. It names the backup value as well as the flags key.
QString listName(const QString& path)
{
    return QFileInfo(path).fileName();
}

// A list as it was when read; existed keeps that first answer even after the file has been saved.
struct ListFile {
    QString path;
    bool existed = false;
    MimeAppsList list;
};

ListFile readList(const QString& path)
{
    ListFile file{path, QFileInfo::exists(path), {}};
    // A missing file is an empty list and no error. A file that exists but cannot be opened has to
    // throw, since going on with an empty list would overwrite its contents at the next save.
    if (!file.existed)
        return file;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw AssociationError("the association list " + path.toStdString() + " cannot be read");
    file.list = MimeAppsList(in.readAll());
    return file;
}

void saveList(const ListFile& file)
{
    if (!QDir().mkpath(QFileInfo(file.path).path()) || !saveWhole(file.path, file.list.bytes()))
        throw AssociationError("the association list " + file.path.toStdString() + " cannot be written");
}

void saveOrRemoveList(const ListFile& file, bool removeWhenEmpty)
{
    if (removeWhenEmpty && file.list.isEmpty()) {
        // A file that has already disappeared is as good as removed; only one that is still there
        // is an error.
        if (!QFile::remove(file.path) && QFileInfo::exists(file.path))
            throw AssociationError("the association list " + file.path.toStdString() + " cannot be removed");
        return;
    }
    saveList(file);
}

void setFlag(const QString& list, const QString& name)
{
    RegistryStore::writeString(HKEY_CLASSES_ROOT, kListFlagsKey + list, name, QStringLiteral("True"));
}

bool flag(const QString& list, const QString& name)
{
    return RegistryStore::readString(HKEY_CLASSES_ROOT, kListFlagsKey + list, name).has_value();
}

// Deletes the key and then each key above it while it holds neither values nor sub-keys.
void deleteEmptyKeys(QString key)
{
    // For "image/png\Undo" without values or sub-keys this deletes that key, then "image/png" if
    // it is empty too, and stops when no backslash is left and the key becomes empty.
    while (!key.isEmpty() && RegistryStore::keyExists(HKEY_CLASSES_ROOT, key)
           && RegistryStore::valueNames(HKEY_CLASSES_ROOT, key).isEmpty()
           && RegistryStore::subKeyNames(HKEY_CLASSES_ROOT, key).isEmpty()) {
        RegistryStore::deleteKey(HKEY_CLASSES_ROOT, key);
        key.truncate(std::max<qsizetype>(key.lastIndexOf(u'\\'), 0));
    }
}

// A type counts as taken in this list while its backup value exists, also when the value is
// "None".
bool anyBackupFor(const QString& list)
{
    for (const QString& type : FileAssociations::associatedTypes()) {
        if (RegistryStore::valueExists(HKEY_CLASSES_ROOT, backupKey(type), list))
            return true;
    }
    return false;
}

// A backup is one line of a list; it is read by putting it into a list of its own.
QString backupHandler(const QString& mimeType, const QString& list)
{
    // A stored line such as "image/png=other.desktop" yields "other.desktop". The group header is
    // put before it because defaultHandler() is asked about the lines of that group.
    const auto line = RegistryStore::readString(HKEY_CLASSES_ROOT, backupKey(mimeType), list);
    if (!line || *line == kNone)
        return kNone;
    const QString handler = MimeAppsList(QByteArrayLiteral("[Default Applications]\n") + line->toUtf8())
                                .defaultHandler(mimeType);
    return handler.isEmpty() ? kNone : handler;
}

// Makes this program the handler in one list file: backup first, then the flags, then the new
// line.
void takeType(ListFile& file, const QString& mimeType)
{
    const QString list = listName(file.path);
    const auto current = file.list.defaultLine(mimeType);
    // Already ours: writing the backup again would replace the earlier handler's line with this
    // program's own, and giving back could then never restore it.
    if (current && FileAssociations::IsOwnAssociation(file.list.defaultHandler(mimeType)))
        return;
    // The backup is stored before the list is saved. If the save fails, a spare backup is left,
    // which giveBackType() drops; in the other order a failure could lose the old line.
    RegistryStore::writeString(HKEY_CLASSES_ROOT, backupKey(mimeType), list,
                               current ? QString::fromUtf8(*current) : kNone);
    // Replacing an existing line adds nothing around it, so the flags matter only when a new line
    // goes in. They are set while the list is still in its old state, because setDefaultLine()
    // below changes what hasGroup() and endsWithLineBreak() are asked about.
    if (!current) {
        if (!file.existed)
            setFlag(list, kCreatedFile);
        else if (!file.list.hasGroup())
            setFlag(list, kCreatedGroup);
        if (!file.list.endsWithLineBreak())
            setFlag(list, kAddedLineBreak);
    }
    file.list.setDefaultLine(mimeType, MimeAppsList::lineFor(mimeType, FileAssociations::desktopFileId()));
    saveList(file);
}

// Takes away what this program added around its lines once none is left.
void tidyList(ListFile& file, const QString& list)
{
    // A file this program created had no group before either, so both flags lead to the group's
    // removal if it is empty.
    if (flag(list, kCreatedGroup) || flag(list, kCreatedFile))
        file.list.removeEmptyGroup();
    if (flag(list, kAddedLineBreak))
        file.list.removeFinalLineBreak();
    // The flags go once they have been acted on, so that taking a type again later records the
    // state of the file afresh.
    RegistryStore::deleteKey(HKEY_CLASSES_ROOT, kListFlagsKey + list);
    deleteEmptyKeys(kListFlagsKey);
}

// Undoes takeType() for one list file. The line is touched only while it is still ours; if another
// program has become the handler since, just the outdated backup is dropped.
void giveBackType(ListFile& file, const QString& mimeType)
{
    const QString list = listName(file.path);
    const auto backup = RegistryStore::readString(HKEY_CLASSES_ROOT, backupKey(mimeType), list);
    const bool ours = FileAssociations::IsOwnAssociation(file.list.defaultHandler(mimeType));
    // Neither our line nor a backup: the type was not taken in this list, and the file is not
    // rewritten.
    if (!ours && !backup)
        return;
    if (ours) {
        // The backup is the whole line as it stood, so it goes back unparsed. "None", or no backup
        // at all, means that our line is simply removed.
        if (backup && *backup != kNone)
            file.list.setDefaultLine(mimeType, backup->toUtf8());
        else
            file.list.removeDefaultLine(mimeType);
    }
    // This must come before anyBackupFor() below, which would otherwise still count this type and
    // never let the list be tidied.
    RegistryStore::deleteValue(HKEY_CLASSES_ROOT, backupKey(mimeType), list);
    deleteEmptyKeys(backupKey(mimeType));
    // Saving would bring a missing list file into being, so it ends here.
    if (!file.existed)
        return;
    // Read before tidyList(), which deletes the flags. The file itself is removed only if this
    // program created it and the list is now empty.
    const bool createdFile = flag(list, kCreatedFile);
    if (!anyBackupFor(list))
        tidyList(file, list);
    saveOrRemoveList(file, createdFile);
}

// The root of the user's MIME database, the folder that update-mime-database is given; the
// packages lie in a sub-folder of it.
QString mimePackagesFolder()
{
    return userDataFolder() + QStringLiteral("/mime");
}

QString mimePackagePath()
{
    return mimePackagesFolder() + QStringLiteral("/packages/quivview-favorites.xml");
}

// The desktop's MIME database learns of a package only once it is rebuilt;
// where the tool is missing the package still takes effect at the next rebuild.
void rebuildMimeDatabase()
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (!tool.isEmpty())
        runProgramQuietly(tool, {mimePackagesFolder()}, 60000);
}

QByteArray favouritesPackage()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-kolvo-favorites\">\n"
        "    <comment>Kolvo Favorites List</comment>\n"
        "    <glob pattern=\"*.fvt\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n");
}

} // namespace

FileAssociations::FileAssociations(QString programFile)
    : programFile_(std::move(programFile))
{
}

const std::vector<AssociationRow>& FileAssociations::rows()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<AssociationRow> table = {
        {QStringLiteral("JPEG Files (*.jpg, *.jpeg):"), {QStringLiteral("image/jpeg")}},
        {QStringLiteral("GIF Files (*.gif):"), {QStringLiteral("image/gif")}},
        {QStringLiteral("PNG Files (*.png):"), {QStringLiteral("image/png")}},
        {QStringLiteral("TIFF Files (*.tif, *.tiff):"), {QStringLiteral("image/tiff")}},
        {QStringLiteral("Bitmaps (*.bmp):"), {QStringLiteral("image/bmp")}},
        {QStringLiteral("Metafiles (*.wmf, *.emf)):"), {QStringLiteral("image/wmf"), QStringLiteral("image/emf")}},
        {QStringLiteral("PCX Files (*.pcx):"), {QStringLiteral("image/vnd.zbrush.pcx")}},
        {QStringLiteral("Targa Files (*.tga):"), {QStringLiteral("image/x-tga")}},
        {QStringLiteral("Other Images (*.dib, *.rle, *.pbm, *.pgm, *.ppm, *.jif):"),
         {QStringLiteral("image/x-portable-bitmap"), QStringLiteral("image/rle"),
          QStringLiteral("image/x-portable-graymap"), QStringLiteral("image/x-portable-pixmap")}},
    };
    return table;
}

QStringList FileAssociations::associatedTypes()
{
    // The order in which the window's OK writes them: GIF first, then the rows.
    QStringList types{QStringLiteral("image/gif")};
    // The check for types already in the list keeps the GIF row from adding its type a second
    // time; the 13 types of the rows each appear once.
    for (const AssociationRow& row : rows()) {
        for (const QString& type : row.mimeTypes) {
            if (!types.contains(type))
                types += type;
        }
    }
    return types;
}

QString FileAssociations::desktopFileId()
{
    return QStringLiteral("quivview.desktop");
}

QString FileAssociations::favouritesMimeType()
{
    return QStringLiteral("application/x-kolvo-favorites");
}

bool FileAssociations::IsOwnAssociation(const QString& desktopFileId)
{
    // The parameter hides the method of the same name, so the class name is needed to call it.
    return desktopFileId == FileAssociations::desktopFileId();
}

// The order matters to ReadAssociation(), which stops at the first list that has a line for the
// type.
QStringList FileAssociations::listFiles()
{
    const QString config = userConfigFolder() + u'/';
    QStringList files;
    // The variable may name several desktops: "A:B" is tried as "a-mimeapps.list" and then
    // "b-mimeapps.list". A list that does not exist is skipped, and a name given twice counts
    // once.
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts)) {
        const QString path = config + desktop.toLower() + QStringLiteral("-mimeapps.list");
        if (QFileInfo::exists(path) && !files.contains(path))
            files += path;
    }
    // Added whether it exists or not, so there is always a file to write a default into.
    files += config + QStringLiteral("mimeapps.list");
    return files;
}

FileAssociations::Association FileAssociations::ReadAssociation(const QString& mimeType) const
{
    for (const QString& path : listFiles()) {
        const ListFile file = readList(path);
        const QString handler = file.list.defaultHandler(mimeType);
        // No line here leaves the decision to the next list. A line that names no handler does
        // decide, and is reported as "None".
        if (!file.list.defaultLine(mimeType))
            continue;
        if (IsOwnAssociation(handler))
            return {true, backupHandler(mimeType, listName(path))};
        return {false, handler.isEmpty() ? kNone : handler};
    }
    return {false, kNone};
}

void FileAssociations::WriteAssociation(const QString& mimeType, bool own)
{
    // Every list is changed, since a line for another program in an earlier list would win over
    // ours in a later one. Each is read and saved in turn, so a failure in the second leaves the
    // first already changed.
    for (const QString& path : listFiles()) {
        ListFile file = readList(path);
        if (own)
            takeType(file, mimeType);
        else
            giveBackType(file, mimeType);
    }
}

void FileAssociations::RegisterFileClass()
{
    // Each type is followed by a semicolon, the last one too, as the format's lists require:
    // "image/gif;image/jpeg;" and so on.
    QString types;
    for (const QString& type : associatedTypes())
        types += type + u';';
    types += favouritesMimeType() + u';';
    DesktopEntry entry;
    entry.set(QStringLiteral("Type"), QStringLiteral("Application"));
    entry.set(QStringLiteral("Name"), QStringLiteral("Quiv Viewer"));
    entry.set(QStringLiteral("GenericName"), QStringLiteral("Image Viewer"));
    entry.set(QStringLiteral("Comment"), QStringLiteral("Browse folders of pictures and view them"));
    // Only DesktopEntryError is translated, so that callers have one error type to catch; the
    // AssociationError for the icon passes through as it is.
    try {
        // The field code is added after the quoting, because desktopExecArgument() would double
        // its percent sign and the chosen file would no longer be passed.
        entry.set(QStringLiteral("Exec"), desktopExecArgument(programFile_) + QStringLiteral(" %f"));
        entry.set(QStringLiteral("Icon"), programIconName());
        entry.set(QStringLiteral("Terminal"), QStringLiteral("false"));
        entry.set(QStringLiteral("Categories"), QStringLiteral("Graphics;Viewer;"));
        entry.set(QStringLiteral("MimeType"), types);
        writeDesktopEntry(desktopFileId(), entry);
        if (!installProgramIcon())
            throw AssociationError("the program's icon cannot be written");
    } catch (const DesktopEntryError& error) {
        throw AssociationError(error.what());
    }
}

void FileAssociations::registerFavouritesType()
{
    const QString package = mimePackagePath();
    // Has to be asked before mkpath, which makes the folder. A second registration finds the
    // folder there and leaves the flag of the first one in place.
    if (!QFileInfo::exists(mimePackagesFolder()))
        RegistryStore::writeString(HKEY_CLASSES_ROOT, kMimeDatabaseKey, kCreatedFolder, QStringLiteral("True"));
    if (!QDir().mkpath(QFileInfo(package).path()) || !saveWhole(package, favouritesPackage()))
        throw AssociationError("the MIME package " + package.toStdString() + " cannot be written");
    // The package must be on disk by now, since the tool reads the packages folder.
    rebuildMimeDatabase();
    RegisterFileClass();
}

// A failing step throws and the later ones are not reached. Running it again is possible: types
// already given back are passed over, and a desktop entry or package that is already gone is no
// error.
void FileAssociations::UninstallAllFormats()
{
    for (const QString& type : associatedTypes())
        WriteAssociation(type, false);
    if (!removeDesktopEntry(desktopFileId()))
        throw AssociationError("the desktop entry " + desktopFileId().toStdString() + " cannot be removed");
    if (!removeProgramIcon())
        throw AssociationError("the program's icon cannot be removed");
    removeFavouritesType();
}

// The database files are made by update-mime-database from the packages; a
// folder this program made holds nothing else once its package is gone,
// unless another program has added a package since.
void FileAssociations::removeFavouritesType()
{
    const bool createdFolder = RegistryStore::valueExists(HKEY_CLASSES_ROOT, kMimeDatabaseKey, kCreatedFolder);
    if (QFileInfo::exists(mimePackagePath()) && !QFile::remove(mimePackagePath()))
        throw AssociationError("the MIME package " + mimePackagePath().toStdString() + " cannot be removed");
    // Asked after our own package is gone, so whatever is left in the folder belongs to others.
    const bool otherPackages = !QDir(QFileInfo(mimePackagePath()).path()).isEmpty();
    // The whole database goes only when both conditions hold. Otherwise it stays and is rebuilt,
    // so that it forgets our type.
    if (createdFolder && !otherPackages) {
        if (!QDir(mimePackagesFolder()).removeRecursively())
            throw AssociationError("the MIME database " + mimePackagesFolder().toStdString() + " cannot be removed");
    } else {
        rebuildMimeDatabase();
    }
    // Comes last: if a removal above throws, the flag survives and a later uninstall still knows
    // who made the folder.
    RegistryStore::deleteKey(HKEY_CLASSES_ROOT, kMimeDatabaseKey);
}

} // namespace quiv
