/*
 * Checks decimalText, which rounds a number to a count of significant digits, seven by default,
 * and writes it without exponent or trailing zeros, and numberOfText, which reads such text back.
 */
#include "formats/decimaltext.h"

#include <QTest>

using namespace lumadash;

class TestDecimalText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void positionsAreWrittenWithSevenSignificantDigits_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("integer") << 256.0 << "256";
        QTest::newRow("negative") << -3.0 << "-3";
        QTest::newRow("fraction") << 366.428571 << "366.4286";
        // 27 x 205 / 14 is 395.35714..., cut to seven digits after a pass through float.
        QTest::newRow("import top") << double(float(27.0 * 205 / 14)) << "395.3571";
        QTest::newRow("half") << 337.5 << "337.5";
        // Rounding gives 100.0000, and the zeros after the point are dropped.
        QTest::newRow("rounds up into a carry") << 99.999996 << "100";
        // Zeros before the first nonzero digit do not count as significant.
        QTest::newRow("small") << 0.000123456789 << "0.0001234568";
        QTest::newRow("negative fraction") << -20.25 << "-20.25";
        // The eighth digit rounds the seventh up to 8 and is itself replaced by 0.
        QTest::newRow("large, no exponent") << 12345678.0 << "12345680";
        QTest::newRow("very large") << 1.5e12 << "1500000000000";
        QTest::newRow("seven digits exact") << 1234567.0 << "1234567";
        QTest::newRow("float fraction") << double(3886.0714f) << "3886.071";
    }
    void positionsAreWrittenWithSevenSignificantDigits()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(decimalText(value), text);
    }

    void fifteenDigitsForTheExportYNumber()
    {
        // 197.678571428571 + 6 has three digits before the point and twelve after it.
        QCOMPARE(decimalText(395.357142857142 / 2 + 6, 15), QStringLiteral("203.678571428571"));
        QCOMPARE(decimalText(99.5, 15), QStringLiteral("99.5"));
    }

    void textsReadBackAsNumbers()
    {
        QCOMPARE(numberOfText("395.3571").value(), 395.3571);
        QCOMPARE(numberOfText("-3").value(), -3.0);
        // Unreadable text gives no value, which keeps it distinct from 0.
        QVERIFY(!numberOfText("").has_value());
        QVERIFY(!numberOfText("abc").has_value());
    }
};

QTEST_GUILESS_MAIN(TestDecimalText)
#include "tst_decimaltext.moc"
