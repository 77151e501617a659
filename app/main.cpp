#include "platform/MessageBoxPrompts.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quiv Viewer"));
    quiv::installPrompts(std::make_unique<quiv::MessageBoxPrompts>());

    QLabel window(QStringLiteral("Quiv Viewer"));
    window.setWindowTitle(QStringLiteral("Quiv Viewer"));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
