#include "support/programfixture.h"

#include "app/initwindow.h"
#include "app/mainwindow.h"

#include <QTest>

namespace lumadash::test {

ProgramFixture::ProgramFixture()
    : m_main(openMainWindow(m_windows))
{
    if (!QTest::qWaitForWindowExposed(m_main))
        qWarning("main window not exposed");
}

ProgramFixture::~ProgramFixture()
{
    m_windows.closeAll();
    // Let the deferred deletions of the closed windows run before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace lumadash::test
