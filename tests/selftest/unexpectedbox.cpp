// A test binary that opens message boxes, run by tst_messageboxguard in a child process: the
// boxes that no answerer expects must fail their test function at once, and the rest must run.
#include "ui/messages.h"
#include "support/messageboxanswerer.h"

#include <QTest>

using namespace lumadash;
using namespace lumadash::test;

class UnexpectedBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsAMessageNobodyExpects()
    {
        showMessage(nullptr, QStringLiteral("Nobody answers this"), QStringLiteral("Unexpected"));
    }

    // Closed as Escape closes it: the question is answered No.
    void asksAQuestionNobodyExpects()
    {
        const bool yes = askYesNo(nullptr, QStringLiteral("Nobody expects this question"),
                                  QStringLiteral("Question"));
        if (!yes)
            qInfo("answered No");
    }

    void goesOnAfterwards() {}

    void answersAnExpectedBox()
    {
        MessageBoxAnswerer answerer;
        showMessage(nullptr, QStringLiteral("An expected box"));
        QCOMPARE(answerer.onlyText(), QStringLiteral("An expected box"));
    }
};

QTEST_MAIN(UnexpectedBox)
#include "unexpectedbox.moc"
