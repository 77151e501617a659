// The acquire command: the camera and scanner wizard, for the menu, the toolbar and a camera handed over.
#include "browser/mainwindow/MainWindow.h"

#include "dialogs/acquisition/CameraWizardDialog.h"
#include "foundation/core/AppCaption.h"
#include "platform/Prompts.h"

namespace quiv {

void MainWindow::acquireImages()
{
    const BusyGuard busy(*this);
    try {
        {
            CameraWizardDialog wizard(*this);
            wizard.exec();
        }
        relistFolder(true);
    } catch (const std::exception&) {
        tell(appCaption(),
             QStringLiteral("Quiv Viewer encountered an error with your scanner support, ensure SANE and its "
                            "scanimage program are installed and working"));
    }
}

} // namespace quiv
