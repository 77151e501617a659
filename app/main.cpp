#include "browser/mainwindow/MainUnit.h"
#include "dialogs/Input.h"
#include "dialogs/KV_Splash.h"
#include "dialogs/overwrte.h"
#include "imaging/ImageLibrary.h"
#include "platform/MessageBoxPrompts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quiv Viewer"));
    quiv::installPrompts(std::make_unique<quiv::MessageBoxPrompts>());
    quiv::installOverwriteQuestions(std::make_unique<quiv::OverwriteDialogQuestions>());
    quiv::installInputAnswers(std::make_unique<quiv::InputDialogAnswers>());
    quiv::InitializeImageLibrary();

    quiv::TfrmMain::StartOptions options;
    options.programFile = QCoreApplication::applicationFilePath();
    options.arguments = QCoreApplication::arguments().mid(1);
    quiv::TfrmMain frmMain(std::move(options));
    if (frmMain.endRequested())
        return 0;

    auto splash = std::make_unique<quiv::TdlgSplash_KV>();
    splash->show();
    splash->repaint();
    QApplication::processEvents();
    frmMain.takeSplash(std::move(splash));

    frmMain.show();
    return app.exec();
}
