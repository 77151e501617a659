// The description store: free-text descriptions of picture files kept in
// "descrip.dat" in the data folder.

#include "dialogs/files/DescriptionStore.h"

#include "foundation/core/AppCaption.h"
#include "foundation/text/CommaText.h"
#include "foundation/settings/IniDocument.h"
#include "platform/Prompts.h"

#include <QStringList>

namespace quiv {
namespace {

// Reads and writes share this name; changing it would leave existing entries unreachable.
const QString kSection = QStringLiteral("Descriptions");

} // namespace

QString DescriptionStore::entry(const QString& file) const
{
    if (path_.isEmpty() || file.isEmpty())
        return {};
    IniDocument store;
    // A store that cannot be loaded reads as having no description, without the warning that a
    // change would give.
    if (!store.load(path_))
        return {};
    return store.value(kSection, file).value_or(QString());
}

QString DescriptionStore::commaText(const QString& file) const
{
    return stripDescriptionMarkers(entry(file));
}

QStringList DescriptionStore::lines(const QString& file) const
{
    return fromCommaText(commaText(file));
}

// The markers are optional and taken off once: ">a,b<" gives "a,b", and ">>a<" gives ">a".
QString DescriptionStore::stripDescriptionMarkers(const QString& entry)
{
    QString text = entry;
    if (text.startsWith(QLatin1Char('>')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char('<')))
        text.chop(1);
    return text;
}

bool DescriptionStore::storeDescription(const QString& file, const QString& commaText) const
{
    return rewrite([&](IniDocument& store) {
        // The result of remove() decides whether the store is saved.
        if (commaText.isEmpty())
            return store.remove(kSection, file);
        store.setValue(kSection, file, QLatin1Char('>') + commaText + QLatin1Char('<'));
        return true;
    });
}

bool DescriptionStore::moveDescription(const QString& oldFile, const QString& newFile) const
{
    return rewrite([&](IniDocument& store) {
        const QString moving = store.value(kSection, oldFile).value_or(QString());
        // An empty text alone cannot tell a missing entry from an empty one. A missing entry ends
        // here with nothing to write; an empty one goes on and is removed without being moved.
        if (moving.isEmpty() && !store.value(kSection, oldFile))
            return false;
        // Removed before the new key is written, so a move onto the same name keeps the
        // description.
        store.remove(kSection, oldFile);
        if (!newFile.isEmpty() && !moving.isEmpty())
            store.setValue(kSection, newFile, moving);
        return true;
    });
}

// The store is loaded afresh, changed in memory and saved, in that order; a failed load ends
// before the change runs, so an unreadable store is not overwritten.
bool DescriptionStore::rewrite(const std::function<bool(IniDocument&)>& change) const
{
    if (path_.isEmpty())
        return warnMissingStore();
    IniDocument store;
    if (!store.load(path_)) {
        warnWriteFailure();
        return false;
    }
    // Having nothing to write counts as success, so callers cannot tell it from a completed save.
    if (!change(store))
        return true;
    if (!store.save(path_)) {
        warnWriteFailure();
        return false;
    }
    return true;
}

// Returns false so that rewrite() can pass the result straight on.
bool DescriptionStore::warnMissingStore() const
{
    tell(appCaption(),
         QStringLiteral("Your description cannot be changed because your description storage file 'descrip.dat' "
                        "cannot be located."),
         PromptIcon::Warning);
    return false;
}

void DescriptionStore::warnWriteFailure()
{
    tell(appCaption(),
         QStringLiteral("An error was encounted whilst trying to save your description.  Quiv Viewer's data path "
                        "may be located on a read-only drive."),
         PromptIcon::Warning);
}

} // namespace quiv
