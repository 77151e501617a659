// Sending files by e-mail through the desktop's mail program.
#include "dialogs/output/EmailFile.h"

#include "foundation/core/AppCaption.h"
#include "platform/MailProgram.h"
#include "platform/Prompts.h"

#include <QFileInfo>

namespace quiv {

// Turns a file list into a new mail message with a subject derived from the list, and warns the
// user when the mail program can't be started.
QString emailSubject(const QStringList& files)
{
    if (files.size() == 1)
        return QFileInfo(files.front()).fileName();
    return QString::number(files.size()) + QStringLiteral(" Files");
}

void SendFilesByEmail(const QStringList& files)
{
    // Without this return an empty list would go on to composeMail under the subject "0 Files".
    if (files.isEmpty())
        return;
    if (!composeMail(emailSubject(files), QStringLiteral(" "), files))
        tell(appCaption(), QStringLiteral("Could not start the mail program.  Your e-mail was not sent!"),
             PromptIcon::Warning);
}

} // namespace quiv
