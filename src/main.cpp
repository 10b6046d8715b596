/*
 * Starts Qt, opens the first window through a WindowOpener that outlives the event loop run
 * afterwards.
 */
#include "app/initwindow.h"
#include "app/windowopener.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumadash"));

    lumadash::WindowOpener windows;
    lumadash::openInitWindow(windows);
    return QApplication::exec();
}
