// Launching routines: programs always as a program and a list
// of arguments, documents and addresses through the desktop.

#include "foundation/files/FileRoutines.h"

#include "foundation/core/AppCaption.h"
#include "platform/Launch.h"
#include "platform/Prompts.h"
#include "platform/SystemPath.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <array>

namespace quiv {
namespace {

// Launches programs, documents, folders and addresses, with a different way of telling failure in
// each group. ShellExecuteVerb settles the target first, then either starts it with an argument
// list or turns an existing path into a file URL for the desktop, and raises OperationError when a
// step fails; the Try forms turn that into false. OpenURL sorts free text into a web or mail
// address and shows a message instead of raising.
const QString kBrowserError = QStringLiteral("Error encountered launching your web browser");

constexpr std::array kAddressSchemes = {"http", "https", "ftp", "mailto"};

bool isAddressScheme(const QString& scheme)
{
    return std::any_of(kAddressSchemes.begin(), kAddressSchemes.end(),
                       [&](const char* known) { return scheme.compare(QLatin1String(known), Qt::CaseInsensitive) == 0; });
}

QUrl urlForLocalPath(const QString& path)
{
    if (!pathExists(path))
        throw OperationError(QStringLiteral("The file %1 cannot be found.").arg(path));
    // Made absolute because a file URL has no working directory to resolve a relative path
    // against.
    return fileUrl(QFileInfo(path).absoluteFilePath());
}

void openThroughDesktop(const QUrl& url, const QString& what)
{
    if (!openWithDesktop(url))
        throw OperationError(QStringLiteral("The desktop cannot open %1.").arg(what));
}

// The address as a web or mail address, or an invalid URL when it is neither.
QUrl addressUrl(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QUrl parsed(trimmed, QUrl::StrictMode);
    if (parsed.isValid() && isAddressScheme(parsed.scheme()))
        return parsed;
    if (!trimmed.contains(QLatin1Char(':')) && trimmed.contains(QLatin1Char('@')))
        return QUrl(QStringLiteral("mailto:") + trimmed, QUrl::StrictMode);
    // Guessing is only for text without "://", so an address whose scheme was turned down above
    // stays refused. fromUserInput puts a web scheme before a bare host name, but makes an
    // absolute path a file URL, which the scheme test then drops.
    if (!trimmed.contains(QStringLiteral("://"))) {
        const QUrl guessed = QUrl::fromUserInput(trimmed);
        if (guessed.isValid() && isAddressScheme(guessed.scheme()))
            return guessed;
    }
    return {};
}

} // namespace

void ShellExecuteVerb(const QString& file, const QStringList& parameters, ShellVerb verb)
{
    QString target = file;
    QStringList arguments = parameters;
    // Taking the parameter out of the list matters below: with an empty file, {"a.txt"} leaves no
    // arguments and goes to the desktop, while {"view", "a.txt"} starts view with a.txt.
    if (target.isEmpty() && !arguments.isEmpty())
        target = arguments.takeFirst();
    if (target.isEmpty())
        throw OperationError(QStringLiteral("No file was given to open."));

    switch (verb) {
    case ShellVerb::Open:
        if (!arguments.isEmpty()) {
            QString reason;
            if (!startProgram(target, arguments, &reason))
                throw OperationError(reason);
            return;
        }
        openThroughDesktop(urlForLocalPath(target), target);
        return;
    case ShellVerb::Explore: {
        // The parent folder is worked out from the text alone, so a file that is gone still shows
        // its folder as long as that exists.
        const QString folder = FolderExistsSafe(target) ? target : QFileInfo(target).absolutePath();
        openThroughDesktop(urlForLocalPath(folder), folder);
        return;
    }
    case ShellVerb::Print:
        break;
    }
    throw OperationError(QStringLiteral("Printing through the desktop is not supported."));
}

bool TryShellExecuteVerb(const QString& file, const QStringList& parameters, ShellVerb verb)
{
    // Exceptions of other types still reach the caller.
    try {
        ShellExecuteVerb(file, parameters, verb);
        return true;
    } catch (const OperationError&) {
        return false;
    }
}

bool TryShellOpen(const QString& file, const QStringList& parameters)
{
    return TryShellExecuteVerb(file, parameters, ShellVerb::Open);
}

int RunAndWait(const QString& program, const QStringList& arguments)
{
    return runProgramAndWait(program, arguments);
}

void OpenURL(const QString& address)
{
    const QUrl url = addressUrl(address);
    if (!url.isValid() || !openWithDesktop(url))
        tell(appCaption(), kBrowserError, PromptIcon::Warning);
}

} // namespace quiv
