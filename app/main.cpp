// The program's entry: a second start hands its arguments to the running instance; the first one opens the main window.

#include "browser/mainwindow/CommandLine.h"
#include "browser/mainwindow/MainUnit.h"
#include "dialogs/Input.h"
#include "dialogs/KV_Splash.h"
#include "dialogs/overwrte.h"
#include "imaging/ImageLibrary.h"
#include "platform/MessageBoxPrompts.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QDir>

// Startup runs in a fixed order: hand the arguments over and leave, or install the dialog-backed
// answers, set up the image library and build the window. Listening for later starts begins once
// the window exists to receive them. The splash is then given to the window, and the event loop
// runs last.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quiv Viewer"));
    const QStringList arguments = QCoreApplication::arguments().mid(1);

    // An uninstall start does its own work even while another instance runs.
    quiv::SingleInstance instance;
    // With no arguments, value(0) yields an empty string instead of failing. Paths are made
    // absolute here because the running instance may have another current directory.
    if (!quiv::isUninstallArgument(arguments.value(0))
        && instance.handOver(quiv::absoluteArguments(arguments, QDir::currentPath())))
        return 0;

    quiv::installPrompts(std::make_unique<quiv::MessageBoxPrompts>());
    quiv::installOverwriteQuestions(std::make_unique<quiv::OverwriteDialogQuestions>());
    quiv::installInputAnswers(std::make_unique<quiv::InputDialogAnswers>());
    quiv::InitializeImageLibrary();

    quiv::TfrmMain::StartOptions options;
    options.programFile = QCoreApplication::applicationFilePath();
    options.arguments = arguments;
    options.askAssociationsOnFirstRun = true;
    quiv::TfrmMain frmMain(std::move(options));
    if (frmMain.endRequested())
        return 0;
    instance.listen();
    QObject::connect(&instance, &quiv::SingleInstance::instanceStarted, &frmMain,
                     &quiv::TfrmMain::OneInstance1InstanceStarted);

    auto splash = std::make_unique<quiv::TdlgSplash_KV>();
    // The event loop has not started yet, so showing, repainting and processing events by hand is
    // what brings the splash to the screen.
    splash->show();
    splash->repaint();
    QApplication::processEvents();
    frmMain.takeSplash(std::move(splash));

    frmMain.show();
    return app.exec();
}
