#include "support/messageboxguard.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTest>

namespace lumadash::test {

namespace {

int liveAnswerers = 0;

// Closes the box as Escape would; a box without an escape button by its first button.
void closeBox(QMessageBox *box)
{
    QTest::keyClick(box, Qt::Key_Escape);
    if (box->isVisible() && !box->buttons().isEmpty())
        box->buttons().first()->click();
    if (box->isVisible())
        box->done(QDialog::Rejected);
}

} // namespace

MessageBoxGuard::MessageBoxGuard(QObject *parent)
    : QObject(parent)
{
}

void MessageBoxGuard::answererStarts()
{
    ++liveAnswerers;
}

void MessageBoxGuard::answererEnds()
{
    --liveAnswerers;
}

bool MessageBoxGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show || liveAnswerers > 0)
        return false;
    auto *box = qobject_cast<QMessageBox *>(watched);
    if (!box || !box->isModal())
        return false;
    const QString message = QStringLiteral("a message box that no test expected: title \"%1\", text \"%2\"")
                                    .arg(box->windowTitle(), box->text());
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    // Closed from the box's own event loop, once it runs.
    QMetaObject::invokeMethod(box, [box] { closeBox(box); }, Qt::QueuedConnection);
    return false;
}

} // namespace lumadash::test

namespace {

void startMessageBoxGuard()
{
    QCoreApplication::instance()->installEventFilter(
            new lumadash::test::MessageBoxGuard(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startMessageBoxGuard)
