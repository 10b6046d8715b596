/*
 * Runs a second test program in a child process and judges it by its exit code and printed lines.
 * It has to be a separate process because the failures it provokes are the expected outcome, and
 * inside this one they would fail this test. Each data row names the functions to run, and
 * runUnexpectedBox() returns what became of them.
 */
#include <QProcess>
#include <QTest>

namespace {

// Runs the test binary that opens boxes with `arguments`; the output of both channels.
struct ChildRun {
    bool finished = false;
    int exitCode = -1;
    QString output;
};

// With an empty list the child runs all its test functions.
ChildRun runUnexpectedBox(const QStringList &arguments)
{
    QProcess child;
    // The given environment replaces the inherited one completely, so it starts as a copy and only
    // the platform is changed; offscreen lets the boxes open without a display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral(LUMADASH_UNEXPECTEDBOX), arguments);
    ChildRun run;
    // A box nobody answers would block until Qt Test's watchdog, 300 s; the guard answers at
    // once, so a minute is a wide margin.
    run.finished = child.waitForStarted() && child.waitForFinished(60'000);
    if (!run.finished) {
        child.kill();
        // Waits for the killed process to be gone, so that `child` is not destroyed while it still
        // runs.
        child.waitForFinished();
    }
    run.exitCode = child.exitCode();
    run.output = QString::fromLocal8Bit(child.readAll());
    return run;
}

} // namespace

class TestMessageBoxGuard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unexpectedBoxesFailTheirTestAtOnce_data()
    {
        QTest::addColumn<QStringList>("functions");
        QTest::addColumn<int>("failures"); // Qt Test's exit code
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("message")
                << QStringList{"showsAMessageNobodyExpects"} << 1
                << QStringList{"FAIL!  : UnexpectedBox::showsAMessageNobodyExpects() a message box "
                               "that no test expected: title \"Unexpected\", text \"Nobody answers this\""};
        QTest::newRow("question")
                << QStringList{"asksAQuestionNobodyExpects"} << 1
                << QStringList{"FAIL!  : UnexpectedBox::asksAQuestionNobodyExpects() a message box "
                               "that no test expected: title \"Question\", text \"Nobody expects this question\"",
                               "answered No"};
        // Lines are searched as parts of the output, so the beginning of the failure message is
        // enough here.
        QTest::newRow("the next test runs")
                << QStringList{"showsAMessageNobodyExpects", "goesOnAfterwards"} << 1
                << QStringList{"FAIL!  : UnexpectedBox::showsAMessageNobodyExpects()",
                               "PASS   : UnexpectedBox::goesOnAfterwards()"};
        QTest::newRow("expected box")
                << QStringList{"answersAnExpectedBox"} << 0
                << QStringList{"PASS   : UnexpectedBox::answersAnExpectedBox()"};
        // Qt Test counts initTestCase and cleanupTestCase as passed, which makes 4 with the two
        // listed; the 2 failures are the message and the question.
        QTest::newRow("whole binary")
                << QStringList{} << 2
                << QStringList{"PASS   : UnexpectedBox::goesOnAfterwards()",
                               "PASS   : UnexpectedBox::answersAnExpectedBox()",
                               "Totals: 4 passed, 2 failed"};
    }

    void unexpectedBoxesFailTheirTestAtOnce()
    {
        QFETCH(QStringList, functions);
        QFETCH(int, failures);
        QFETCH(QStringList, lines);

        const ChildRun run = runUnexpectedBox(functions);
        // Checked first, because the exit code of a killed child says nothing.
        QVERIFY2(run.finished, qPrintable(QStringLiteral("still blocked after 60 s:\n") + run.output));
        for (const QString &line : lines)
            QVERIFY2(run.output.contains(line), qPrintable(line + QStringLiteral("\nnot in:\n") + run.output));
        QCOMPARE(run.exitCode, failures);
    }
};

QTEST_GUILESS_MAIN(TestMessageBoxGuard)
#include "tst_messageboxguard.moc"
