/*
 * Checks the window that openInitWindow shows first: its contents and banner, and what its
 * buttons, Enter and Escape do to the set of open windows. Each test has a WindowOpener of its
 * own, waits until the window is exposed before it sends input or grabs a picture, and then asks
 * the opener for "init" and "main". Tests that leave a window open end with closeAll.
 */
#include "app/initwindow.h"
#include "app/mainwindow.h"
#include "ui/windowopener.h"

#include "support/useractions.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTest>

using namespace lumadash;
using namespace lumadash::test;

class TestInitWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls the slot of this name after every test function, also after a failed one.
    // Deferred deletions would otherwise wait for an event loop and could reach into the next
    // test.
    void cleanup()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void opensWithItsContentsAtItsPlace()
    {
        WindowOpener windows;
        InitWindow *init = openInitWindow(windows);
        QVERIFY(QTest::qWaitForWindowExposed(init));
        QVERIFY(init->windowTitle().startsWith(QStringLiteral("Lumadash by ")));
        QCOMPARE(init->geometry(), QRect(204, 145, 473, 322));
        QCOMPARE(init->minimumSize(), init->maximumSize());
        QVERIFY(!(init->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(init->findChild<QLineEdit *>("version")->text(), QStringLiteral("Current version : 0.95"));
        QVERIFY(init->findChild<QPlainTextEdit *>("notes")->isReadOnly());
        QVERIFY(!init->findChild<QCheckBox *>("Check1")->isChecked());
        const QStringList captions{"I Agree", "Quit", "About", "Credits"};
        // Button names count from 1 and the list from 0, so "I Agree" belongs to Command1 and
        // "Credits" to Command4.
        for (int i = 0; i < captions.size(); ++i) {
            auto *button = init->findChild<QPushButton *>(QStringLiteral("Command%1").arg(i + 1));
            QCOMPARE(button->text(), captions[i]);
            QCOMPARE(button->size(), QSize(89, 25));
        }
        windows.closeAll();
    }

    void theBannerShowsTheStartUpPictureAtItsSize()
    {
        // The banner is drawn from a picture rendered ahead of time; it must be the SVG picture
        // itself, at 464 x 100, centred in its bordered box.
        QSvgRenderer renderer(QStringLiteral(":/initbanner.svg"));
        QVERIFY(renderer.isValid());
        QImage expected(464, 100, QImage::Format_RGB32);
        // A new QImage has undefined pixels; black sets what shows through wherever the picture is
        // transparent.
        expected.fill(Qt::black);
        QPainter painter(&expected);
        renderer.render(&painter);
        painter.end();

        WindowOpener windows;
        InitWindow *init = openInitWindow(windows);
        QVERIFY(QTest::qWaitForWindowExposed(init));
        auto *banner = init->findChild<QLabel *>("banner");
        QVERIFY(banner);
        QCOMPARE(banner->geometry(), QRect(0, 0, 468, 104));
        // Centring leaves (468 - 464) / 2 = 2 pixels at the left and (104 - 100) / 2 = 2 above,
        // one more than where the contents begin, hence the added point. The banner sits at 0, 0,
        // so its coordinates are also the window's. Both images need the same format to compare
        // equal.
        const QImage shown = init->grab(QRect(banner->contentsRect().topLeft() + QPoint(1, 1), QSize(464, 100)))
                                     .toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, expected);
        windows.closeAll();
    }

    void iAgreeOpensTheMainWindowAndClosesThisOne()
    {
        WindowOpener windows;
        InitWindow *init = openInitWindow(windows);
        QVERIFY(QTest::qWaitForWindowExposed(init));
        click(init->findChild<QCheckBox *>("Check1")); // read by nothing
        clickNamed(init, "Command1");
        auto *main = qobject_cast<MainWindow *>(windows.find("main"));
        QVERIFY(main);
        // Only the maximized bit is tested, since the state may carry others such as active.
        QVERIFY(main->windowState() & Qt::WindowMaximized);
        QVERIFY(!windows.find("init"));
        windows.closeAll();
    }

    void enterPressesIAgree()
    {
        WindowOpener windows;
        InitWindow *init = openInitWindow(windows);
        QVERIFY(QTest::qWaitForWindowExposed(init));
        // A text field with the focus would be the first to get the key, so this shows that Enter
        // reaches I Agree even from there.
        init->findChild<QPlainTextEdit *>("notes")->setFocus();
        pressKey(init, Qt::Key_Return);
        QVERIFY(windows.find("main"));
        QVERIFY(!windows.find("init"));
        windows.closeAll();
    }

    void escapeDoesNothing()
    {
        WindowOpener windows;
        InitWindow *init = openInitWindow(windows);
        QVERIFY(QTest::qWaitForWindowExposed(init));
        // Escape closes a QDialog by default; here it must neither close the window nor open the
        // main one.
        pressKey(init, Qt::Key_Escape);
        QVERIFY(windows.find("init"));
        QVERIFY(!windows.find("main"));
        windows.closeAll();
    }

    void quitClosesEverything()
    {
        WindowOpener windows;
        InitWindow *init = openInitWindow(windows);
        QVERIFY(QTest::qWaitForWindowExposed(init));
        // Command2 is Quit. No window may be left afterwards, so closeAll is not needed.
        clickNamed(init, "Command2");
        QVERIFY(!windows.find("init"));
        QVERIFY(!windows.find("main"));
    }
};

QTEST_MAIN(TestInitWindow)
#include "tst_initwindow.moc"
