// The program's entry: a second start hands its arguments to the running instance; the first one opens the main window.

#include "browser/mainwindow/CommandLine.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/windows/DesktopUninstall.h"
#include "dialogs/widgets/InputDialog.h"
#include "dialogs/about/SplashDialog.h"
#include "dialogs/files/OverwriteDialog.h"
#include "imaging/ImageLibrary.h"
#include "platform/MessageBoxPrompts.h"
#include "platform/SingleInstance.h"
#include "platform/SystemPath.h"
#include "platform/TempFiles.h"
#include "platform/TerminationSignals.h"

#include <QApplication>

#include <cstdio>

namespace {

// An uninstall start opens no window, so it runs where there is no display
// (a terminal, ssh, a package removal script), even while another instance runs.
int uninstallStart(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quiv Viewer"));
    const auto error = quiv::uninstallFromDesktop(QCoreApplication::applicationFilePath());
    if (!error)
        return 0;
    std::fprintf(stderr, "%s\n", qUtf8Printable(*error));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && quiv::isUninstallArgument(QString::fromLocal8Bit(argv[1])))
        return uninstallStart(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quiv Viewer"));
    const QStringList arguments = quiv::argumentsFromSystem(argc, argv).mid(1);

    quiv::SingleInstance instance;
    if (instance.handOver(quiv::absoluteArguments(arguments, quiv::currentFolder())))
        return 0;

    // Ended by the system (logout, kill, Ctrl+C), the viewer still saves
    // everything and removes its temporary files, as a close does.
    quiv::TerminationSignals endingSignals;

    quiv::installPrompts(std::make_unique<quiv::MessageBoxPrompts>());
    quiv::installOverwriteQuestions(std::make_unique<quiv::OverwriteDialogQuestions>());
    quiv::installInputAnswers(std::make_unique<quiv::InputDialogAnswers>());
    quiv::InitializeImageLibrary();

    quiv::MainWindow::StartOptions options;
    options.programFile = QCoreApplication::applicationFilePath();
    options.arguments = arguments;
    options.askAssociationsOnFirstRun = true;
    quiv::MainWindow frmMain(std::move(options));
    if (frmMain.endRequested())
        return 0;
    instance.listen();
    QObject::connect(&instance, &quiv::SingleInstance::instanceStarted, &frmMain,
                     &quiv::MainWindow::openSecondStartArguments);
    QObject::connect(&endingSignals, &quiv::TerminationSignals::received, &frmMain,
                     &quiv::MainWindow::endWithoutQuestions);
    quiv::removeAbandonedTempFolders();

    auto splash = std::make_unique<quiv::SplashDialog>();
    splash->show();
    splash->repaint();
    QApplication::processEvents();
    frmMain.takeSplash(std::move(splash));

    frmMain.show();
    return app.exec();
}
