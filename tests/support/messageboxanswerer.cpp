/*
 * Answers modal message boxes from a timer, because the code that opened a box may be blocked
 * until the box closes. Construction starts the polling and tells the guard that boxes are
 * expected; destruction takes both back. Each poll that finds a visible box first records what it
 * shows and then clicks a button in it.
 */
#include "support/messageboxanswerer.h"

#include "support/messageboxguard.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

namespace lumadash::test {

MessageBoxAnswerer::MessageBoxAnswerer(QMessageBox::StandardButton answer)
    : m_answer(answer)
    , m_timer(new QTimer)
{
    // The box runs its own event loop; this timer fires inside it.
    m_timer->setInterval(5);
    QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] { poll(); });
    m_timer->start();
    MessageBoxGuard::answererStarts();
}

MessageBoxAnswerer::~MessageBoxAnswerer()
{
    MessageBoxGuard::answererEnds();
    delete m_timer;
}

void MessageBoxAnswerer::poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    MessageBoxSeen seen;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.buttons = box->standardButtons();
    if (QPushButton *def = box->defaultButton())
        seen.defaultButton = box->standardButton(def);
    // Recorded before the click, which normally closes the box.
    m_seen.append(seen);

    QAbstractButton *button = m_answer != QMessageBox::NoButton
            ? box->button(m_answer)
            : static_cast<QAbstractButton *>(box->defaultButton());
    // Falls back to the first button; value(0) yields null for a box without buttons, and then
    // nothing is clicked.
    if (!button)
        button = box->buttons().value(0);
    if (button) {
        QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {},
                          button->mapTo(box, button->rect().center()));
    }
}

QString MessageBoxAnswerer::onlyText() const
{
    if (m_seen.size() != 1) {
        QTest::qFail(qPrintable(QStringLiteral("expected one message box, saw %1").arg(m_seen.size())),
                     __FILE__, __LINE__);
        return {};
    }
    return m_seen.first().text;
}

} // namespace lumadash::test
