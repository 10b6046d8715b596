/*
 * Tests the export of the layout into a GP2.EXE, mostly by opening the window from the menu,
 * pressing its button and comparing the file byte by byte with what it held before. The export has
 * two groups: a data group with the tens and units of seven places, and an LED group with 16-bit
 * positions. The data group goes first and reports success before the LED group is written, so one
 * press can bring two messages. Other tests put the file in awkward conditions, some inside a
 * child process, and check that a refused group leaves no trace.
 */
#include "app/leftpanel.h"
#include "app/mainwindow.h"
#include "app/toolbarstrip.h"
#include "editor/layoutaccess.h"
#include "formats/itemtable.h"
#include "gp2exe/transferwindow.h"
#include "support/childrerun.h"
#include "support/filelockholder.h"
#include "support/gp2exeprogram.h"
#include "support/limitedchild.h"
#include "support/messageboxanswerer.h"
#include "support/pathkinds.h"
#include "support/programfixture.h"
#include "support/sparsefile.h"
#include "support/transferwindows.h"
#include "support/useractions.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// One text serves for numbers out of range and for trouble with the file, so the tests that expect
// it also look at the file, the window or the panel.
const QString failureText = QStringLiteral(
        "You have include a value for a data (X or Y) < 100, please change it ! or your GP2 "
        "directory is not available, please configure it !");

// The 28 bytes the default layout gives, in writing order.
const QList<int> defaultLayoutBytes{
    25, 20, 6, 6,  // car: X 256, Y 400 / 2 + 6 = 206
    33, 19, 6, 4,  // lapdata: 336, 194
    25, 19, 6, 4,  // pos: 256, 194
    35, 17, 2, 4,  // fuel: 352, 174
    37, 20, 6, 6,  // run: 376, 206
    32, 17, 0, 4,  // speed: 320, 174
    32, 17, 0, 4}; // speed, second place

// The bytes come in the order of dataGroupPlaces(), which is that of defaultLayoutBytes: four for
// each place, so mid(0, 4) is car and mid(4) the other six places.
QList<int> dataGroupBytes(const QByteArray &content)
{
    QList<int> bytes;
    for (qint64 offset : dataGroupPlaces())
        bytes << byteAt(content, offset);
    return bytes;
}

// Keeps the content of a file as it stood when the first message box was shown.
class FileAtMessage : public QObject
{
public:
    explicit FileAtMessage(const QString &path)
        : m_path(path)
    {
        // The message box is created somewhere inside the export and the test has no pointer to
        // it, so the filter sits on the application, where it sees the events of every widget.
        qApp->installEventFilter(this);
    }

    // Stays empty if no message box is shown while the object lives.
    QByteArray content;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter runs before the box handles its own Show event, so the file is read while the
        // export is still waiting at the message. A later box finds the content filled and does
        // not replace it.
        if (event->type() == QEvent::Show && content.isEmpty() && qobject_cast<QMessageBox *>(watched))
            content = readFile(m_path);
        // False lets the event go on to its receiver; true would swallow it.
        return false;
    }

private:
    QString m_path;
};

} // namespace

class TestExportWindow : public QObject
{
    Q_OBJECT

private:
    // The inherited constructors let a test start from a file of its own, as in Setup setup{odd}.
    // The pointer from open() is checked by the tests before they use it.
    struct Setup : Gp2ExeProgram {
        using Gp2ExeProgram::Gp2ExeProgram;
        TransferWindow *open() { return openByMenu(main(), "MNU_Export", "exportmenu"); }
    };

    // "Export" as the user presses it, answered with the failure message; the window stays.
    static void exportIsRefused(Setup &setup)
    {
        // A failing check returns from this helper, not from the test that called it. That suits
        // its use as the body of a child process, where nothing follows the call.
        TransferWindow *window = setup.open();
        QVERIFY(window);
        // The answerer must exist before the click, because the box comes up and is answered while
        // the click is still being handled.
        MessageBoxAnswerer answerer;
        clickNamed(window, "Command4");
        QCOMPARE(answerer.onlyText(), failureText);
        QVERIFY(isOpen(setup.main(), "exportmenu"));
    }

    // "Export" as the user presses it, answered with the success message; the window closes.
    static void exportSucceeds(Setup &setup)
    {
        TransferWindow *window = setup.open();
        QVERIFY(window);
        MessageBoxAnswerer answerer;
        clickNamed(window, "Command4");
        QCOMPARE(answerer.onlyText(), QStringLiteral("Patch succefull"));
        QVERIFY(!isOpen(setup.main(), "exportmenu"));
    }

private Q_SLOTS:
    // With no box touched both groups are written, yet there is a single message, the one for the
    // data group.
    void defaultLayoutWritesBothGroups()
    {
        Setup setup;
        TransferWindow *window = setup.open();
        QVERIFY(window);
        MessageBoxAnswerer answerer;
        clickNamed(window, "Command4");

        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen()[0].text, QStringLiteral("Patch succefull"));
        QCOMPARE(answerer.seen()[0].title, QStringLiteral("Lumadash"));
        QCOMPARE(answerer.seen()[0].icon, QMessageBox::NoIcon);
        QCOMPARE(answerer.seen()[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

        const QByteArray content = setup.content();
        QCOMPARE(dataGroupBytes(content), defaultLayoutBytes);
        // rev1 at (256, 280): Y 280 is 24, 1; X 256 is 0, 1.
        QCOMPARE(byteAt(content, 1285320), 24);
        QCOMPARE(byteAt(content, 1285321), 1);
        QCOMPARE(byteAt(content, 1285316), 0);
        QCOMPARE(byteAt(content, 1285317), 1);
        // These two bytes are one 16-bit number, low byte first: 153 + 0 * 256. Later tests read
        // them together with int16At.
        QCOMPARE(byteAt(content, 1285753), 153);
        QCOMPARE(byteAt(content, 1285754), 0);
        // Every LED/gauge item at its default place.
        for (const char *item : {"hlp1", "gear", "sugestgear", "war4", "spread5", "type1",
                                 "pitled", "detail3", "domageled"}) {
            const LedEntryAt &entry = gp2LedEntry(item);
            // The cast cuts a fraction, whereas the export rounds (see ledGroupCases), so this
            // comparison is meant for whole default positions.
            QCOMPARE(int16At(content, entry.xOffset), qint16(setup.main()->layout().left(item)));
            QCOMPARE(int16At(content, entry.yOffset()), qint16(setup.main()->layout().top(item)));
        }
        // Besides the right values in the right places, nothing else in the file may have changed;
        // an empty text means no difference was found.
        const QString difference = differenceOutside(content, setup.original(),
                                                     dataGroupPlaces() + ledGroupPlaces());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        // The working texts are the positions again, and the window has closed.
        QCOMPARE(setup.xd(1), QStringLiteral("256"));
        // The panel shows the top itself again, not the 206 that was formed from it for the file.
        QCOMPARE(setup.yd(1), QStringLiteral("400"));
        // 336 / 2 + 6 = 174, the Y number written for speed.
        QCOMPARE(setup.yd(7), QStringLiteral("336"));
        QVERIFY(!isOpen(setup.main(), "exportmenu"));
    }

    // Fixes the order of the work within one press. The success message speaks for the data group
    // alone, and the LED group can still fail after it, as anLedValueThatDoesNotFitWritesNothing
    // shows.
    void theMessageComesBeforeTheLedTable()
    {
        Setup setup;
        TransferWindow *window = setup.open();
        QVERIFY(window);
        // Read the file the moment the message shows: the LCD data bytes are written, the LED
        // table not yet.
        FileAtMessage peek(setup.path());
        MessageBoxAnswerer answerer;
        clickNamed(window, "Command4");
        QCOMPARE(answerer.onlyText(), QStringLiteral("Patch succefull"));
        QCOMPARE(dataGroupBytes(peek.content), defaultLayoutBytes);
        // The range ends with byte 1285754, the second byte of the number at 1285753, so that
        // number must not have been written yet either.
        QCOMPARE(peek.content.mid(1285244, 1285755 - 1285244),
                 setup.original().mid(1285244, 1285755 - 1285244));
        QCOMPARE(dataGroupBytes(setup.content()), defaultLayoutBytes);
        QCOMPARE(int16At(setup.content(), 1285753), qint16(153));
    }

    // X is the left, Y is top / 2 + 6, and each must be at least 100 and below 1000. The digits
    // are cut, not rounded. After a refusal the panel keeps the first three characters of each
    // number; after a success it shows left and top again.
    void dataGroupCases_data()
    {
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QList<int>>("carBytes"); // X tens, Y tens, X units, Y units
        QTest::addColumn<QString>("xd1");
        QTest::addColumn<QString>("yd1");
        QTest::newRow("left 99 refused") << 99.f << 400.f << false << QList<int>{} << "99" << "206";
        QTest::newRow("left 100") << 100.f << 400.f << true << QList<int>{10, 20, 0, 6} << "100" << "400";
        // 187 / 2 + 6 = 99.5, just under 100, and its first three characters are "99.". One pixel
        // more gives 188 / 2 + 6 = 100.
        QTest::newRow("top 187 refused") << 256.f << 187.f << false << QList<int>{} << "256" << "99.";
        QTest::newRow("top 188") << 256.f << 188.f << true << QList<int>{25, 10, 6, 0} << "256" << "188";
        QTest::newRow("left 253.9 cut") << 253.9f << 400.f << true << QList<int>{25, 20, 3, 6} << "253.9" << "400";
        QTest::newRow("left 999.9 cut") << 999.9f << 400.f << true << QList<int>{99, 20, 9, 6} << "999.9" << "400";
        // Cut to three characters, 1000 reads "100" and would look valid, so the row shows that
        // the limit applies to the number and not to the cut text.
        QTest::newRow("left 1000 refused") << 1000.f << 400.f << false << QList<int>{} << "100" << "206";
        QTest::newRow("left 1234.5 refused") << 1234.5f << 400.f << false << QList<int>{} << "123" << "206";
        // 1987 / 2 + 6 = 999.5 is still below 1000 and is cut to 999, giving the digits 99 and 9.
        QTest::newRow("top 1987 (Y number 999.5)") << 256.f << 1987.f << true << QList<int>{25, 99, 6, 9} << "256" << "1987";
        QTest::newRow("top 1988 (Y number 1000) refused") << 256.f << 1988.f << false << QList<int>{} << "256" << "100";
        // 27 * 205 / 14 is about 395.357, and half of that plus 6 is about 203.68, cut to 203. A Y
        // of 205 that was imported therefore goes out as 203.
        QTest::newRow("imported top of 205") << 256.f << float(27.0 * 205 / 14) << true
                                             << QList<int>{25, 20, 6, 3} << "256" << "395.3571";
        QTest::newRow("negative left refused") << -3.f << 400.f << false << QList<int>{} << "-3" << "206";
    }

    void dataGroupCases()
    {
        QFETCH(float, left);
        QFETCH(float, top);
        QFETCH(bool, written);
        QFETCH(QList<int>, carBytes);
        QFETCH(QString, xd1);
        QFETCH(QString, yd1);
        Setup setup;
        setup.main()->layout().setLeft("car", left);
        setup.main()->layout().setTop("car", top);
        TransferWindow *window = setup.open();
        QVERIFY(window);
        // With the LED group switched off, a change at any of its places would show up as a
        // difference below.
        click(checkBox(window, "Check2")); // DATA alone
        MessageBoxAnswerer answerer;
        clickNamed(window, "Command4");

        const QByteArray content = setup.content();
        if (written) {
            QCOMPARE(answerer.onlyText(), QStringLiteral("Patch succefull"));
            QCOMPARE(dataGroupBytes(content).mid(0, 4), carBytes);
            // Moving car must not disturb the bytes of the other six places.
            QCOMPARE(dataGroupBytes(content).mid(4), defaultLayoutBytes.mid(4));
            const QString difference = differenceOutside(content, setup.original(), dataGroupPlaces());
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
            QVERIFY(!isOpen(setup.main(), "exportmenu"));
        } else {
            QCOMPARE(answerer.onlyText(), failureText);
            // The whole file is compared, so a refusal for car also proves that no other place was
            // written before it.
            QCOMPARE(content, setup.original());
            QVERIFY(isOpen(setup.main(), "exportmenu"));
        }
        QCOMPARE(setup.xd(1), xd1);
        QCOMPARE(setup.yd(1), yd1);
        // The export takes the positions without correcting them: a left of 253.9 is written as
        // 253 but stays 253.9 in the layout.
        QCOMPARE(setup.main()->layout().left("car"), left);
        QCOMPARE(setup.main()->layout().top("car"), top);
    }

    // The import joins the two bytes as text, so 20 and 15 become "2015" and not 20 * 10 + 15 =
    // 215. That is how a file can yield a number of four digits that the export must turn down.
    void aFourDigitNumberFromAnImportWritesNothing_data()
    {
        QTest::addColumn<qint64>("tensOffset");
        QTest::addColumn<qint64>("unitsOffset");
        QTest::addColumn<int>("tens");
        QTest::addColumn<int>("units");
        QTest::addColumn<bool>("refused");
        // car's X bytes 100, 0 read back as the text "1000": a left of 1000.
        QTest::newRow("car X 1000") << qint64(937174) << qint64(937176) << 100 << 0 << true;
        // fuel's Y bytes 20, 15 give a top of 3886.07 px, whose Y number is 1949.
        QTest::newRow("fuel Y 2015") << qint64(937700) << qint64(937714) << 20 << 15 << true;
        // The largest X that fits, as the counterpart of the refused rows: "99" and "9" give 999.
        QTest::newRow("car X 999 is written back") << qint64(937174) << qint64(937176) << 99 << 9 << false;
    }

    void aFourDigitNumberFromAnImportWritesNothing()
    {
        QFETCH(qint64, tensOffset);
        QFETCH(qint64, unitsOffset);
        QFETCH(int, tens);
        QFETCH(int, units);
        QFETCH(bool, refused);
        QByteArray odd = patternBytes(gp2ExeLength);
        // Every place first gets a valid default byte, so the two bytes of the row, set
        // afterwards, are the sole reason for a refusal.
        for (int i = 0; i < dataGroupPlaces().size(); ++i)
            setByte(odd, dataGroupPlaces()[i], quint8(defaultLayoutBytes[i]));
        setByte(odd, tensOffset, quint8(tens));
        setByte(odd, unitsOffset, quint8(units));
        Setup setup{odd};
        QVERIFY(runTransfer(setup.main(), "MNU_import", "importmenu"));
        // The import must leave the file alone; otherwise the comparisons with odd below would
        // mean nothing.
        QCOMPARE(setup.content(), odd);

        TransferWindow *window = setup.open();
        QVERIFY(window);
        MessageBoxAnswerer answerer;
        clickNamed(window, "Command4");
        const QByteArray content = setup.content();
        if (refused) {
            // Neither group is written: not one byte of the file changes.
            QCOMPARE(answerer.onlyText(), failureText);
            QCOMPARE(content, odd);
            QVERIFY(isOpen(setup.main(), "exportmenu"));
        } else {
            QCOMPARE(answerer.seen().size(), 1);
            QCOMPARE(answerer.seen()[0].text, QStringLiteral("Patch succefull"));
            // X comes back unchanged, but Y does not: 27 * 206 / 14 is about 397.29, and half of
            // that plus 6 is about 204.64, cut to 204.
            QCOMPARE(dataGroupBytes(content).mid(0, 4), (QList<int>{99, 20, 9, 4})); // Y 206 -> 204
            const QString difference = differenceOutside(content, odd, dataGroupPlaces() + ledGroupPlaces());
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
            QVERIFY(!isOpen(setup.main(), "exportmenu"));
        }
    }

    // A new layout puts car at 0, 0. The refusal must leave the window usable, so the same window
    // is pressed again once the fields have moved.
    void rightAfterNewLayoutIsRefused()
    {
        Setup setup;
        click(setup.main()->toolbar().button("Command1"));
        TransferWindow *window = setup.open();
        QVERIFY(window);
        MessageBoxAnswerer answerer;
        clickNamed(window, "Command4");
        QCOMPARE(answerer.onlyText(), failureText);
        QCOMPARE(answerer.seen()[0].title, QStringLiteral("Lumadash"));
        QCOMPARE(answerer.seen()[0].icon, QMessageBox::NoIcon);
        QCOMPARE(setup.content(), setup.original()); // the LED/gauge group is not written either
        QVERIFY(isOpen(setup.main(), "exportmenu"));
        // Left 0 gives X 0, and top 0 gives 0 / 2 + 6 = 6, both far below 100.
        QCOMPARE(setup.xd(1), QStringLiteral("0"));
        QCOMPARE(setup.yd(1), QStringLiteral("6"));
        // The boxes stay as the user left them; moving the field lets the export go through.
        QVERIFY(checkBox(window, "Check1")->isChecked());
        // Every data field has to move, since a single number out of range refuses the whole
        // group. Here X is 200 and Y is 200 / 2 + 6 = 106, hence the digits 20, 10, 0, 6.
        for (std::string_view field : dataFieldOrder) {
            setup.main()->layout().setLeft(field, 200);
            setup.main()->layout().setTop(field, 200);
        }
        clickNamed(window, "Command4");
        // The answerer keeps the messages of both presses, so the second one is at index 1.
        QCOMPARE(answerer.seen().size(), 2);
        QCOMPARE(answerer.seen()[1].text, QStringLiteral("Patch succefull"));
        QCOMPARE(dataGroupBytes(setup.content()).mid(0, 4), (QList<int>{20, 10, 0, 6}));
    }

    // LED positions are rounded to whole pixels and stored as signed 16-bit numbers, low byte
    // first, without the lower limit of 100 that the data group has.
    void ledGroupCases_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        QTest::addColumn<QList<int>>("xBytes");
        QTest::addColumn<QList<int>>("yBytes");
        QTest::newRow("halves to even") << "rev1" << 12.5f << 13.5f << QList<int>{12, 0} << QList<int>{14, 0};
        // -3 is stored as 65536 - 3 = 65533 = 253 + 255 * 256.
        QTest::newRow("left -3") << "rev1" << -3.f << 280.f << QList<int>{253, 255} << QList<int>{24, 1};
        // 640 = 128 + 2 * 256, and -1 is stored as 65535, both bytes 255.
        QTest::newRow("640 and -1") << "domageled" << 640.f << -1.f << QList<int>{128, 2} << QList<int>{255, 255};
        // 391.6 is rounded to 392 = 136 + 1 * 256.
        QTest::newRow("fractions") << "detail3" << 128.4f << 391.6f << QList<int>{128, 0} << QList<int>{136, 1};
    }

    void ledGroupCases()
    {
        QFETCH(QString, item);
        QFETCH(float, left);
        QFETCH(float, top);
        QFETCH(QList<int>, xBytes);
        QFETCH(QList<int>, yBytes);
        Setup setup;
        const std::string name = item.toStdString();
        setup.main()->layout().setLeft(name, left);
        setup.main()->layout().setTop(name, top);
        TransferWindow *window = setup.open();
        QVERIFY(window);
        click(checkBox(window, "Check1")); // LED, Gauges ... alone
        MessageBoxAnswerer answerer;
        clickNamed(window, "Command4");
        // The LED group reports nothing when it succeeds; the closed window is the sign that it
        // went through.
        QVERIFY(answerer.seen().isEmpty());
        const QByteArray content = setup.content();
        const LedEntryAt &entry = gp2LedEntry(name.c_str());
        QCOMPARE((QList<int>{byteAt(content, entry.xOffset), byteAt(content, entry.xOffset + 1)}), xBytes);
        QCOMPARE((QList<int>{byteAt(content, entry.yOffset()), byteAt(content, entry.yOffset() + 1)}), yBytes);
        QCOMPARE(int16At(content, 1285753), qint16(153));
        const QString difference = differenceOutside(content, setup.original(), ledGroupPlaces());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QVERIFY(!isOpen(setup.main(), "exportmenu"));
    }

    // An export of the data group rewrites the panel texts. Words that no export would form are
    // put there first, so that any such rewriting is noticed.
    void ledGroupAloneLeavesThePanel()
    {
        Setup setup;
        setup.main()->panel().xd(1)->setText(QStringLiteral("left"));
        setup.main()->panel().yd(7)->setText(QStringLiteral("alone"));
        TransferWindow *window = setup.open();
        QVERIFY(window);
        click(checkBox(window, "Check1"));
        MessageBoxAnswerer answerer;
        clickNamed(window, "Command4");
        QVERIFY(answerer.seen().isEmpty());
        QCOMPARE(setup.xd(1), QStringLiteral("left"));
        QCOMPARE(setup.yd(7), QStringLiteral("alone"));
        QCOMPARE(dataGroupBytes(setup.content()), dataGroupBytes(setup.original()));
    }

    void anLedValueThatDoesNotFitWritesNothing()
    {
        // The last item written is out of range: no value of the table may be written before.
        Setup setup;
        // 40000 is above 32767, the largest signed 16-bit number.
        setup.main()->layout().setLeft("detail3", 40000);
        TransferWindow *window = setup.open();
        QVERIFY(window);
        MessageBoxAnswerer answerer;
        clickNamed(window, "Command4");
        // The data group has already been written and announced when the LED group is refused, and
        // it is not taken back: its bytes stay in the file and the window stays open.
        QCOMPARE(answerer.seen().size(), 2);
        QCOMPARE(answerer.seen()[0].text, QStringLiteral("Patch succefull"));
        QCOMPARE(answerer.seen()[1].text, failureText);
        const QByteArray content = setup.content();
        QCOMPARE(dataGroupBytes(content), defaultLayoutBytes);
        const QString difference = differenceOutside(content, setup.original(), dataGroupPlaces());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QVERIFY(isOpen(setup.main(), "exportmenu"));
    }

    // With both groups off the missing file does not matter and the window closes as after a
    // success. With one group on, the file is needed and the export is refused.
    void aMissingFileWithOneGroupOrNone_data()
    {
        QTest::addColumn<QString>("clear");
        QTest::addColumn<bool>("refused");
        QTest::newRow("both groups cleared") << "Check5" << false;
        QTest::newRow("LED, Gauges ... alone") << "Check1" << true;
    }

    void aMissingFileWithOneGroupOrNone()
    {
        QFETCH(QString, clear);
        QFETCH(bool, refused);
        // The plain fixture is used because the path has to name a file that does not exist.
        ProgramFixture program;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("GP2.EXE"));
        program.main()->setGp2Path(path);
        TransferWindow *window = openByMenu(program.main(), "MNU_Export", "exportmenu");
        QVERIFY(window);
        click(checkBox(window, clear));
        MessageBoxAnswerer answerer;
        clickNamed(window, "Command4");
        // A missing file must not be created by the attempt to write it.
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(isOpen(program.main(), "exportmenu"), refused);
        if (refused) {
            QCOMPARE(answerer.onlyText(), failureText);
        } else {
            // Nothing was read or written: no message, no editor window.
            QVERIFY(answerer.seen().isEmpty());
            QVERIFY(!program.main()->layout().existingEditor());
        }
    }

    // The focus starts on Cancel, so an early Enter cannot patch the file by accident.
    void enterRightAfterOpeningPressesCancel()
    {
        Setup setup;
        TransferWindow *window = setup.open();
        QVERIFY(window);
        MessageBoxAnswerer answerer;
        pressKey(window, Qt::Key_Return);
        QVERIFY(answerer.seen().isEmpty());
        QVERIFY(!isOpen(setup.main(), "exportmenu"));
        QCOMPARE(setup.content(), setup.original());
    }

    void enterOnACheckBoxPressesExport()
    {
        Setup setup;
        TransferWindow *window = setup.open();
        QVERIFY(window);
        // Two steps of the Tab key lead from the button focused at opening to Check2; the check
        // below catches a changed tab order.
        pressKey(window, Qt::Key_Tab);
        pressKey(window, Qt::Key_Tab);
        QCOMPARE(window->focusWidget()->objectName(), QStringLiteral("Check2"));
        MessageBoxAnswerer answerer;
        pressKey(window, Qt::Key_Enter);
        QCOMPARE(answerer.onlyText(), QStringLiteral("Patch succefull"));
        QCOMPARE(dataGroupBytes(setup.content()), defaultLayoutBytes);
        QVERIFY(!isOpen(setup.main(), "exportmenu"));
    }

    void failures_data()
    {
        addPathKindRows({PathKind::MissingDirectory, PathKind::MissingFile, PathKind::ReadOnlyFile,
                         PathKind::Directory, PathKind::DrivePath});
    }

    // The layout is the default one, whose numbers are valid, so the path is the sole reason for
    // the message.
    void failures()
    {
        QFETCH(PathKind, kind);
        ProgramFixture program;
        MainWindow *main = program.main();
        QTemporaryDir dir;
        const MadePath made = makePath(kind, dir.path(), QStringLiteral("GP2.EXE"),
                                       patternBytes(gp2ExeLength));
        QVERIFY(made.made());
        main->setGp2Path(made.path);
        // The listing is taken after the path has been made and compared after the export, which
        // shows a file created or left behind in the directory.
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        TransferWindow *window = openByMenu(main, "MNU_Export", "exportmenu");
        QVERIFY(window);
        MessageBoxAnswerer answerer;
        clickNamed(window, "Command4");
        QCOMPARE(answerer.onlyText(), failureText);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QVERIFY2(made.change().isEmpty(), qPrintable(made.change()));
        QVERIFY(isOpen(main, "exportmenu"));
        // The working texts hold the three characters formed for the file.
        QCOMPARE(main->panel().xd(1)->text(), QStringLiteral("256"));
        // 206 and not 400: the export stopped after forming the numbers and before putting the
        // positions back into the panel.
        QCOMPARE(main->panel().yd(1)->text(), QStringLiteral("206"));
    }

    void aShortFileIsNotExtended_data() { addShortGp2ExeRows(); }

    void aShortFileIsNotExtended()
    {
        // A file that does not hold every place of a group cannot take that group.
        QFETCH(qint64, length);
        QFETCH(bool, dataFits);
        Setup setup;
        // Replaces the full file made by Setup before the export looks at it.
        writeFile(setup.path(), patternBytes(length));
        TransferWindow *window = setup.open();
        QVERIFY(window);
        MessageBoxAnswerer answerer;
        clickNamed(window, "Command4");
        QStringList texts;
        for (const MessageBoxSeen &seen : answerer.seen())
            texts << seen.text;
        // A length that holds the data places but not the LED table gives a success and then a
        // failure; a shorter one fails at the data group and stops there.
        const QStringList expected = dataFits ? QStringList{"Patch succefull", failureText}
                                              : QStringList{failureText};
        QCOMPARE(texts, expected);
        const QByteArray content = setup.content();
        const QString difference = differenceOutside(content, patternBytes(length),
                                                     dataFits ? dataGroupPlaces() : QList<qint64>{});
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        if (dataFits)
            QCOMPARE(dataGroupBytes(content), defaultLayoutBytes);
        QVERIFY(isOpen(setup.main(), "exportmenu"));
        QCOMPARE(directoryEntries(setup.directory()), QStringList{"GP2.EXE"});
    }

    void aFailedWriteLeavesTheFileAsItWas()
    {
        // Under a file-size limit the new content cannot be written whole: the file stays as it
        // was, nothing is left beside it, and the user is told.
        Setup setup;
        // The limit lies above data places such as 937174 but below the length of the file. A
        // refusal without any success message shows that the data group already needs the whole
        // content written. The child keeps the limit away from the test itself.
        QVERIFY(runInChild({.fileSizeLimit = 1000000}, [&] {
            exportIsRefused(setup);
        }));
        // The child shares the file on disk but not its windows, so the outcome is judged here by
        // the file.
        QCOMPARE(setup.content(), setup.original());
        QCOMPARE(directoryEntries(setup.directory()), QStringList{"GP2.EXE"});
    }

    void inAReadOnlyDirectoryTheFileIsPatchedInPlace()
    {
        // Nothing can be created beside a writable GP2.EXE in a directory the user may not write
        // (root may write anywhere: the child runs as nobody then).
        Setup setup;
        // The child may run as another user, who must be able to reach the directory and write the
        // file.
        QVERIFY(openToOthers(setup.directory()));
        QVERIFY(letEveryoneWrite(setup.path()));
        {
            // The inner scope ends the lock before the checks below and before the directory is
            // cleaned up.
            DirectoryLock lock(setup.directory());
            QVERIFY(lock.locked());
            QVERIFY(runInChild({.unprivileged = true}, [&] {
                exportSucceeds(setup);
            }));
        }
        const QByteArray content = setup.content();
        QCOMPARE(dataGroupBytes(content), defaultLayoutBytes);
        QCOMPARE(int16At(content, 1285753), qint16(153));
        const QString difference = differenceOutside(content, setup.original(),
                                                     dataGroupPlaces() + ledGroupPlaces());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QCOMPARE(directoryEntries(setup.directory()), QStringList{"GP2.EXE"});
    }

    void aSymbolicLinkIsFollowedAndKept()
    {
        Setup setup;
        const QString link = setup.filePath(QStringLiteral("gp2link.exe"));
        QVERIFY(QFile::link(setup.path(), link));
        setup.main()->setGp2Path(link);
        TransferWindow *window = setup.open();
        QVERIFY(window);
        MessageBoxAnswerer answerer;
        clickNamed(window, "Command4");
        QCOMPARE(answerer.onlyText(), QStringLiteral("Patch succefull"));
        // Had the export put a new file in the place of the link, the path would no longer be a
        // link and would have no target.
        QCOMPARE(QFileInfo(link).symLinkTarget(), setup.path());
        QCOMPARE(dataGroupBytes(setup.content()), defaultLayoutBytes);
        QCOMPARE(directoryEntries(setup.directory()), (QStringList{"GP2.EXE", "gp2link.exe"}));
    }

    void aFileNamedInOtherLettersIsPatched()
    {
        Setup setup;
        setup.main()->setGp2Path(setup.filePath(QStringLiteral("Gp2.exe")));
        TransferWindow *window = setup.open();
        QVERIFY(window);
        MessageBoxAnswerer answerer;
        clickNamed(window, "Command4");
        QCOMPARE(answerer.onlyText(), QStringLiteral("Patch succefull"));
        QCOMPARE(dataGroupBytes(setup.content()), defaultLayoutBytes);
        // On a file system that tells capitals from small letters, a second file under the given
        // spelling would be found here.
        QVERIFY(!QFileInfo::exists(setup.filePath(QStringLiteral("Gp2.exe"))));
    }

    void withTheEditorClosedTheDefaultLayoutIsWritten()
    {
        Setup setup;
        // The moved position goes away with the closed editor. The export brings up a new editor
        // with the default layout, so rev1 is written as 256 and not 300.
        setup.main()->layout().setLeft("rev1", 300);
        setup.main()->layout().closeEditor();
        QVERIFY(!setup.main()->layout().existingEditor());
        TransferWindow *window = setup.open();
        QVERIFY(window);
        MessageBoxAnswerer answerer;
        clickNamed(window, "Command4");
        QVERIFY(setup.main()->layout().existingEditor());
        const QByteArray content = setup.content();
        QCOMPARE(dataGroupBytes(content), defaultLayoutBytes);
        QCOMPARE(int16At(content, gp2LedEntry("rev1").xOffset), qint16(256));
    }
    void aHugeSparseFileIsPatchedInPlace()
    {
        // A GP2.EXE of 2 GiB whose bytes past the game's are a hole. The export writes its places
        // into it as they stand, without reading it whole (the child has far less memory than the
        // file is long) or copying it (it stays sparse).
        Setup setup;
        // The cast comes before the shift, because 2 << 30 is 2147483648, one more than an int of
        // 32 bits can hold.
        constexpr qint64 length = qint64(2) << 30;
        QVERIFY(growSparse(setup.path(), length));
        // The grown part should take no room. Where it does, the later check for a sparse file
        // could not tell a copy from a patch in place.
        if (roomOnDisk(setup.path()) > (qint64(16) << 20))
            QSKIP("this file system does not keep holes");
        QVERIFY(runInChild({}, [&] {
            if (memoryLimitsWork)
                QVERIFY(limitAddressSpace(256));
            exportSucceeds(setup);
        }, 60000));
        QCOMPARE(QFileInfo(setup.path()).size(), length);
        QVERIFY(roomOnDisk(setup.path()) < (qint64(16) << 20));
        // Reads just the part that belongs to the game, so the test need not load 2 GiB either.
        const QByteArray content = readPart(setup.path(), 0, gp2ExeLength);
        QCOMPARE(dataGroupBytes(content), defaultLayoutBytes);
        QCOMPARE(int16At(content, 1285753), qint16(153));
        QCOMPARE(int16At(content, gp2LedEntry("rev1").yOffset()), qint16(280));
        const QString difference = differenceOutside(content, setup.original(),
                                                     dataGroupPlaces() + ledGroupPlaces());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // An empty text means that everything past the game's bytes is still zero.
        QCOMPARE(nonZeroByteFrom(setup.path(), gp2ExeLength), QString());
        QCOMPARE(directoryEntries(setup.directory()), QStringList{"GP2.EXE"});
    }

    void aFileHeldByAnotherCopyIsNotWritten()
    {
        // Another copy of the program is writing GP2.EXE and does not let go: after a short wait
        // the export gives up with its failure message, and writes nothing.
        Setup setup;
        // Taken before the export starts and held until the end of the test, so waiting cannot
        // help the child.
        FileLockHolder other(setup.path());
        QVERIFY(other.holding());
        QVERIFY(runInChild({}, [&] {
            exportIsRefused(setup);
        }, 60000));
        QCOMPARE(setup.content(), setup.original());
        QCOMPARE(directoryEntries(setup.directory()), QStringList{"GP2.EXE"});
    }
};

QTEST_MAIN(TestExportWindow)
#include "tst_exportwindow.moc"
