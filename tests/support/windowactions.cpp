/*
 * Sends close requests and check box clicks through the window handle, as the platform would
 * deliver them.
 */
#include "support/windowactions.h"

#include "support/useractions.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>

namespace lumadash::test {

void closeFromTitleBar(QWidget *window)
{
    QVERIFY(window && window->windowHandle());
    QCloseEvent event;
    QCoreApplication::sendEvent(window->windowHandle(), &event);
}

void clickBox(QCheckBox *box)
{
    QVERIFY(box);
    QStyleOptionButton option;
    option.initFrom(box);
    // Aims at the indicator because the centre of a wide box can lie beyond its label, where a
    // click does not toggle it.
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box->window()->windowHandle(), Qt::LeftButton, {},
                      inWindow(box, indicator.center()));
}

} // namespace lumadash::test
