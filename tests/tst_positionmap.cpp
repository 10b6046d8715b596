/*
 * Checks the byte offsets into the game's executable and the number conversions that go with them,
 * using literals as expected values. Qt Test calls a function ending in _data first and then the
 * function of the same name once per row, so QFETCH names and types must match the columns
 * declared there. The cases go from offsets to two-byte LCD numbers, export, import and 16-bit LED
 * values, and end with the stock values. The tests share no state, so their order does not matter.
 */
#include "formats/positionmap.h"
#include "formats/stockvalues.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <set>

using namespace lumadash;

class TestPositionMap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The count adds up from 36 bytes for nine rows of four, 4 for the second place of speed, 116
    // for 29 LED entries of two 16-bit values and 2 for the fixed value, 158 so far; yLimitOffset
    // as a single byte makes 159.
    void placesTake159DistinctBytes()
    {
        const auto bytes = mapBytes();
        // A set drops duplicates, so two overlapping places would lower the count. It is also
        // sorted, which makes its first and last elements the lowest and highest offset.
        const std::set<qint64> distinct(bytes.begin(), bytes.end());
        QCOMPARE(distinct.size(), std::size_t(159));
        QCOMPARE(*distinct.begin(), qint64(937174));
        QCOMPARE(*distinct.rbegin(), qint64(1285754));
    }

    // Rows count from 1 and do not follow the order of the file: row 4 starts at 937437, below row
    // 3 at 938145. An offset cannot be worked out from a neighbouring row.
    void rowOffsets_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<qint64>>("offsets"); // X tens, Y tens, X units, Y units
        QTest::newRow("1 car") << 1 << QList<qint64>{937174, 937189, 937176, 937202};
        QTest::newRow("2 lapdata") << 2 << QList<qint64>{937235, 937248, 937255, 937262};
        QTest::newRow("3 lap time") << 3 << QList<qint64>{938145, 938152, 938159, 938166};
        QTest::newRow("4 pos") << 4 << QList<qint64>{937437, 937444, 937451, 937458};
        QTest::newRow("5 fuel") << 5 << QList<qint64>{937693, 937700, 937707, 937714};
        QTest::newRow("6 run") << 6 << QList<qint64>{937391, 937404, 937411, 937418};
        QTest::newRow("7 speed") << 7 << QList<qint64>{937521, 937534, 937541, 937548};
        QTest::newRow("8 split best") << 8 << QList<qint64>{938809, 938816, 938823, 938830};
        QTest::newRow("9 split time") << 9 << QList<qint64>{938749, 938756, 938763, 938770};
    }

    void rowOffsets()
    {
        QFETCH(int, row);
        QFETCH(QList<qint64>, offsets);
        const LcdPlace &place = lcdRowPlace(row);
        QCOMPARE((QList<qint64>{place.xTens, place.yTens, place.xUnits, place.yUnits}), offsets);
        // Only row 1 has its X units byte before its Y tens byte.
        QCOMPARE(place.xUnits < place.yTens, row == 1);
    }

    // All four bytes of the second place lie 31 above those of the first, for example 937521 and
    // 937552. A speed written to one place alone would leave the other with its old value.
    void speedHasASecondPlaceWrittenAfterItsFirst()
    {
        QCOMPARE((QList<qint64>{speedSecondPlace.xTens, speedSecondPlace.yTens,
                                speedSecondPlace.xUnits, speedSecondPlace.yUnits}),
                 (QList<qint64>{937552, 937565, 937572, 937579}));
        QCOMPARE(dataWritePlaces.size(), std::size_t(7));
        QCOMPARE(dataWritePlaces[5].place.xTens, qint64(937521));
        QCOMPARE(dataWritePlaces[6].place.xTens, qint64(937552));
        QCOMPARE(dataFieldOrder[dataWritePlaces[6].field], std::string_view("speed"));
    }

    // An entry takes 8 bytes: X is at 1285244 + 8 * index and Y 4 bytes further on. For war1,
    // index 16, that is 1285372 and 1285376.
    void ledEntries_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("index");
        QTest::addColumn<qint64>("x");
        QTest::addColumn<qint64>("y");
        QTest::newRow("hlp1") << "hlp1" << 0 << qint64(1285244) << qint64(1285248);
        QTest::newRow("sugestgear") << "sugestgear" << 8 << qint64(1285308) << qint64(1285312);
        QTest::newRow("rev1") << "rev1" << 9 << qint64(1285316) << qint64(1285320);
        QTest::newRow("war1") << "war1" << 16 << qint64(1285372) << qint64(1285376);
        QTest::newRow("spread1") << "spread1" << 21 << qint64(1285412) << qint64(1285416);
        QTest::newRow("pitled") << "pitled" << 24 << qint64(1285436) << qint64(1285440);
        QTest::newRow("detail3") << "detail3" << 27 << qint64(1285460) << qint64(1285464);
        QTest::newRow("domageled") << "domageled" << 28 << qint64(1285468) << qint64(1285472);
    }

    void ledEntries()
    {
        QFETCH(QString, item);
        QFETCH(int, index);
        QFETCH(qint64, x);
        QFETCH(qint64, y);
        const std::string name = item.toStdString();
        QCOMPARE(ledEntryIndex(name), std::optional<std::size_t>(index));
        QCOMPARE(ledXOffset(name), x);
        QCOMPARE(ledYOffset(name), y);
    }

    // The shift is subtracted from an offset in the executable: 1285244 - 1285000 = 244 for the
    // first X and 1285472 - 1285000 = 472 for the last Y.
    void cpdTableLies1285000Earlier()
    {
        QCOMPARE(ledXOffset("hlp1") - cpdOffsetShift, qint64(244));
        QCOMPARE(ledYOffset("domageled") - cpdOffsetShift, qint64(472));
    }

    // LCD fields such as car give an empty optional. It has to be told apart from index 0, which
    // is a valid entry (hlp1).
    void onlyLedGaugeItemsHaveEntries()
    {
        QVERIFY(!ledEntryIndex("car"));
        QVERIFY(!ledEntryIndex("speed"));
        QCOMPARE(fixedValueOffset, qint64(1285753));
        QCOMPARE(fixedValue, qint16(153));
        QCOMPARE(yLimitOffset, qint64(959394));
    }

    // The first byte holds the number without its last digit and the second the last digit, so 253
    // becomes 25 and 3. The rows stay within 100 to 999, where a number has exactly three digits.
    void gp2NumberBytes_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("tens");
        QTest::addColumn<int>("units");
        QTest::newRow("253") << 253 << 25 << 3;
        QTest::newRow("205") << 205 << 20 << 5;
        QTest::newRow("100") << 100 << 10 << 0;
        QTest::newRow("999") << 999 << 99 << 9;
    }

    void gp2NumberBytes()
    {
        QFETCH(int, number);
        QFETCH(int, tens);
        QFETCH(int, units);
        const Gp2Bytes expected{quint8(tens), quint8(units)};
        QCOMPARE(gp2BytesOf(number), expected);
        QCOMPARE(gp2BytesOfText(QString::number(number)), std::optional<Gp2Bytes>(expected));
        QCOMPARE(gp2TextOf(expected), QString::number(number));
    }

    // Length alone does not decide: "99." and "-10" have three characters and are still refused,
    // because one of them is not a digit.
    void bytesComeOnlyFromThreeDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("two") << "99";
        QTest::newRow("four") << "1000";
        QTest::newRow("point") << "99.";
        QTest::newRow("minus") << "-10";
        QTest::newRow("empty") << "";
    }

    void bytesComeOnlyFromThreeDigits()
    {
        QFETCH(QString, text);
        QCOMPARE(gp2BytesOfText(text), std::nullopt);
    }

    // X goes out as entered and Y as 6 + y / 2, so 400 becomes 206. The text is the first three
    // characters of that number, which cuts instead of rounding. The rows accept numbers from 100
    // to just under 1000, and the row for 1000 shows that the number itself counts too, since its
    // text "100" alone would pass.
    void exportCoordinates_data()
    {
        QTest::addColumn<bool>("isY");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("bytes"); // tens, units; empty: refused
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("X 256") << false << "256" << 256.0 << "256" << QList<int>{25, 6};
        QTest::newRow("X 253.9 is cut") << false << "253.9" << 253.9 << "253" << QList<int>{25, 3};
        QTest::newRow("X 99") << false << "99" << 99.0 << "99" << QList<int>{};
        QTest::newRow("X 100") << false << "100" << 100.0 << "100" << QList<int>{10, 0};
        QTest::newRow("X 999") << false << "999" << 999.0 << "999" << QList<int>{99, 9};
        QTest::newRow("X 999.9 is cut") << false << "999.9" << 999.9 << "999" << QList<int>{99, 9};
        QTest::newRow("X 1000 has four digits") << false << "1000" << 1000.0 << "100" << QList<int>{};
        QTest::newRow("X 1234.5 has four digits") << false << "1234.5" << 1234.5 << "123" << QList<int>{};
        QTest::newRow("X 0") << false << "0" << 0.0 << "0" << QList<int>{};
        QTest::newRow("X -3") << false << "-3" << -3.0 << "-3" << QList<int>{};
        QTest::newRow("X -100") << false << "-100" << -100.0 << "-10" << QList<int>{};
        QTest::newRow("X nan") << false << "nan" << nan << "nan" << QList<int>{};
        QTest::newRow("X inf") << false << "inf" << inf << "inf" << QList<int>{};
        QTest::newRow("Y 400") << true << "400" << 206.0 << "206" << QList<int>{20, 6};
        QTest::newRow("Y 0") << true << "0" << 6.0 << "6" << QList<int>{};
        QTest::newRow("Y -20") << true << "-20" << -4.0 << "-4" << QList<int>{};
        QTest::newRow("Y 187") << true << "187" << 99.5 << "99." << QList<int>{};
        QTest::newRow("Y 188") << true << "188" << 100.0 << "100" << QList<int>{10, 0};
        // 395.3571 is what an imported 205 becomes, and half of it plus 6 is 203.67855, cut to
        // 203. An import followed by an export therefore does not return the same Y.
        QTest::newRow("Y imported 205") << true << "395.3571" << 203.67855 << "203" << QList<int>{20, 3};
        QTest::newRow("Y 1986 gives 999") << true << "1986" << 999.0 << "999" << QList<int>{99, 9};
        QTest::newRow("Y 1987 gives 999.5") << true << "1987" << 999.5 << "999" << QList<int>{99, 9};
        QTest::newRow("Y 1988 gives 1000") << true << "1988" << 1000.0 << "100" << QList<int>{};
        QTest::newRow("Y 2457 gives 1234.5") << true << "2457" << 1234.5 << "123" << QList<int>{};
        QTest::newRow("Y nan") << true << "nan" << nan << "nan" << QList<int>{};
    }

    void exportCoordinates()
    {
        QFETCH(bool, isY);
        QFETCH(QString, boxText);
        QFETCH(double, number);
        QFETCH(QString, text);
        QFETCH(QList<int>, bytes);
        const Gp2Coordinate coordinate = isY ? exportY(boxText) : exportX(boxText);
        // Refused rows carry a number too, nan and inf included. QCOMPARE takes nan as equal to
        // nan and inf as equal to inf, so those rows need no branch of their own.
        QVERIFY(coordinate.number);
        QCOMPARE(*coordinate.number, number);
        QCOMPARE(coordinate.text, text);
        QCOMPARE(isWritable(coordinate), !bytes.isEmpty());
        // A refused row can still have a text that converts: 1000 is cut to "100", which would
        // give 10 and 0. The bytes are therefore compared for writable rows alone.
        if (!bytes.isEmpty()) {
            QCOMPARE(gp2BytesOfText(coordinate.text),
                     std::optional<Gp2Bytes>(Gp2Bytes{quint8(bytes[0]), quint8(bytes[1])}));
        }
    }

    void aTextThatIsNoNumberIsRefused()
    {
        for (const QString &text : {QStringLiteral(""), QStringLiteral("abc"), QStringLiteral("1,5")}) {
            QVERIFY(!isWritable(exportX(text)));
            QVERIFY(!isWritable(exportY(text)));
        }
    }

    // The two bytes are printed one after the other without padding or carry, so 20 and 15 give
    // "2015". A second byte above 9 can thus make the text longer than three characters.
    void importTexts_data()
    {
        QTest::addColumn<int>("tens");
        QTest::addColumn<int>("units");
        QTest::addColumn<QString>("text");
        QTest::newRow("253") << 25 << 3 << "253";
        QTest::newRow("07") << 0 << 7 << "07";
        QTest::newRow("2015") << 20 << 15 << "2015";
        QTest::newRow("255255") << 255 << 255 << "255255";
    }

    void importTexts()
    {
        QFETCH(int, tens);
        QFETCH(int, units);
        QFETCH(QString, text);
        QCOMPARE(gp2TextOf({quint8(tens), quint8(units)}), text);
    }

    // The top is twice the Y number minus a fourteenth of it, which for three digits equals 27 * y
    // / 14, so 175 gives 337.5. With a longer text the rows differ: 1, 2 and 4 double the first
    // three digits, 5 and 7 the whole, while the fourteenth comes from the whole in both cases.
    // For 2015 that is 402 - 143.93 = 258.07 against 4030 - 143.93 = 3886.07.
    void importTops_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("yText");
        QTest::addColumn<double>("top");
        QTest::newRow("row 1, 205") << 1 << "205" << 27.0 * 205 / 14;
        QTest::newRow("row 5, 175") << 5 << "175" << 337.5;
        QTest::newRow("row 1, 2015: first three") << 1 << "2015" << 2.0 * 201 - 2015.0 / 14;
        QTest::newRow("row 2, 2015: first three") << 2 << "2015" << 2.0 * 201 - 2015.0 / 14;
        QTest::newRow("row 4, 2015: first three") << 4 << "2015" << 2.0 * 201 - 2015.0 / 14;
        QTest::newRow("row 5, 2015: whole") << 5 << "2015" << 2.0 * 2015 - 2015.0 / 14;
        QTest::newRow("row 7, 2015: whole") << 7 << "2015" << 2.0 * 2015 - 2015.0 / 14;
        QTest::newRow("row 1, 07") << 1 << "07" << 27.0 * 7 / 14;
    }

    void importTops()
    {
        QFETCH(int, row);
        QFETCH(QString, yText);
        QFETCH(double, top);
        QCOMPARE(importTop(row, yText), std::optional<float>(static_cast<float>(top)));
    }

    void importTopKeepsItsFraction()
    {
        QCOMPARE(*importTop(1, QStringLiteral("2015")), 258.0714f);
        QCOMPARE(*importTop(5, QStringLiteral("2015")), 3886.0714f);
        QCOMPARE(*importLeft(QStringLiteral("07")), 7.f);
    }

    // Ties go to the even neighbour and the range is checked after rounding. So 32767.5 becomes
    // 32768 and no longer fits a qint16, while -32768.5 becomes -32768 and still does.
    void ledValues_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<int>("value"); // -100000: does not fit
        QTest::newRow("12.5 to even 12") << 12.5 << 12;
        QTest::newRow("13.5 to even 14") << 13.5 << 14;
        QTest::newRow("-2.5 to even -2") << -2.5 << -2;
        QTest::newRow("12.4") << 12.4 << 12;
        QTest::newRow("12.6") << 12.6 << 13;
        QTest::newRow("-3") << -3.0 << -3;
        QTest::newRow("32767.4") << 32767.4 << 32767;
        QTest::newRow("32767.5 rounds to 32768") << 32767.5 << -100000;
        QTest::newRow("-32768.5 rounds to -32768") << -32768.5 << -32768;
        QTest::newRow("-32769") << -32769.0 << -100000;
        QTest::newRow("40000") << 40000.0 << -100000;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << -100000;
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << -100000;
    }

    void ledValues()
    {
        QFETCH(double, position);
        QFETCH(int, value);
        const std::optional<qint16> expected =
                value == -100000 ? std::nullopt : std::optional<qint16>(qint16(value));
        QCOMPARE(ledValueOf(position), expected);
    }

    // The constexpr locals require both tables to be computable at compile time. LED values stand
    // in writing order, where rev1 comes first, and not in table order, where index 0 is hlp1.
    void stockValuesAsTheWritersTakeThem()
    {
        constexpr DataGroupBytes data = stockDataBytes();
        QCOMPARE(data[0], (LcdBytes{{25, 3}, {20, 5}}));  // car 253, 205
        QCOMPARE(data[5], (LcdBytes{{32, 0}, {16, 5}}));  // speed 320, 165
        constexpr LedGroupValues leds = stockLedGroupValues();
        QCOMPARE(leds[0], (LedValue{237, 276}));  // rev1
        QCOMPARE(leds[28], (LedValue{128, 385})); // detail3
    }
};

// No application object is created, which is enough while the tests use neither widgets nor an
// event loop.
QTEST_APPLESS_MAIN(TestPositionMap)
#include "tst_positionmap.moc"
