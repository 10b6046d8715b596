#include "app/initwindow.h"
#include "ui/windowopener.h"

#include <QApplication>

#include <csignal>

int main(int argc, char *argv[])
{
#ifdef SIGXFSZ
    // A write past a file-size limit then fails like any other failed write instead of ending
    // the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumadash"));

    lumadash::WindowOpener windows;
    lumadash::openInitWindow(windows);
    return QApplication::exec();
}
