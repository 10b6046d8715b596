#include "support/windowactions.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace lumadash::test {

void closeFromTitleBar(QWidget *window)
{
    QVERIFY(window && window->windowHandle());
    QCloseEvent event;
    QCoreApplication::sendEvent(window->windowHandle(), &event);
}

} // namespace lumadash::test
