#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

namespace lumadash::test {

// What a message box showed before the test answered it.
struct MessageBoxSeen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Answers the message boxes that an action opens, as a user would: it waits for each modal
// QMessageBox, records what it shows and presses `answer` (or its default button when `answer`
// is NoButton). While one lives, the boxes that open are expected; without one, any box fails the
// test (see MessageBoxGuard). Use:
//     MessageBoxAnswerer answerer;
//     QTest::mouseClick(...);            // opens a message box
//     QCOMPARE(answerer.seen().size(), 1);
class MessageBoxAnswerer
{
public:
    explicit MessageBoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::NoButton);
    ~MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer &) = delete;
    MessageBoxAnswerer &operator=(const MessageBoxAnswerer &) = delete;

    const QList<MessageBoxSeen> &seen() const { return m_seen; }
    // The text of the only box seen; fails the test when there was not exactly one.
    QString onlyText() const;

private:
    void poll();

    QMessageBox::StandardButton m_answer;
    QList<MessageBoxSeen> m_seen;
    class QTimer *m_timer;
};

} // namespace lumadash::test
