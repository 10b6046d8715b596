/*
 * Drives the information windows of the running program and checks their captions, sizes, places,
 * fonts, pictures, texts and links, and how they open, raise one another and close. Nearly every
 * test builds its own ProgramFixture, opens a window through its menu item, and then reads its
 * widgets or clicks them by object name. The names in infoWindows tie this together: they select
 * the menu item, make the data rows and are looked up in WindowOpener. The last test does without
 * the fixture and starts from the init window with a WindowOpener of its own.
 */
#include "app/initwindow.h"
#include "app/mainwindow.h"
#include "ui/programfont.h"
#include "app/toolbarstrip.h"
#include "ui/windowopener.h"
#include "support/programfixture.h"
#include "support/useractions.h"
#include "support/windowactions.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// The order matters: openInfoWindows reports in it, and tests compare its result with this list. A
// further name also needs a menu item in openFromMenu, since addWindowRows makes a test row of
// each name here.
const QStringList infoWindows{"about", "credits", "web"};

// The names of the information windows that are open.
QStringList openInfoWindows(WindowOpener &windows)
{
    QStringList open;
    // Going through infoWindows, not through the windows in order of opening, gives a fixed order:
    // after `web`, `about` and `credits` were opened in turn, the result is still about, credits,
    // web.
    for (const QString &name : infoWindows) {
        if (windows.find(name))
            open.append(name);
    }
    return open;
}

// Top-level windows of that name still shown; the window-opening rule allows one.
int shownCount(const QString &name)
{
    int count = 0;
    // A lookup by name gives a single widget and could not reveal a second one, so Qt's own list
    // of top-level widgets is counted. Hidden ones are left out, as a closed window may still wait
    // for its deletion.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            ++count;
    }
    return count;
}

// The widget's place measured from the window's top left corner, however deeply it is nested; its
// own geometry() would be relative to its direct parent, such as a frame. mapTo needs `window` to
// be an ancestor of `widget`.
QRect placeIn(const QWidget *window, const QWidget *widget)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// The text a control shows: a label's text, a button's caption, a frame's title; empty for the
// rest (pictures, the window itself).
QString shownText(const QWidget *control)
{
    // Each cast gives null for a control of another class, so the first class that fits decides. A
    // picture label ends here too, with an empty text, and the caller skips whatever comes back
    // empty.
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (auto *frame = qobject_cast<const QGroupBox *>(control))
        return frame->title();
    return {};
}

// What the font database drew a text with: the family it resolved to, the pixel size and the
// weight, named after the text so that a mismatch says where.
QString drawnWith(const QString &text, const QFontInfo &used)
{
    // Gives for example "OK: Sans 13 px bold"; the last part is empty for a weight that is not
    // bold, so comparing two such strings compares the weight as well.
    return QStringLiteral("%1: %2 %3 px%4")
            .arg(text, used.family())
            .arg(used.pixelSize())
            .arg(used.bold() ? QStringLiteral(" bold") : QString());
}

// A family as the program names it: the font database adds " [foundry]" where several foundries
// make one.
QString withoutFoundry(const QString &family)
{
    // Only a bracketed part at the very end, with a space before it, is cut: "Sans [abc]" becomes
    // "Sans", while "Sans" stays as it is. The copy is needed because remove() changes the string
    // it is called on.
    static const QRegularExpression foundry(QStringLiteral(R"( \[[^\]]*\]$)"));
    return QString(family).remove(foundry);
}

// The pixel size a font asks for: given in pixels, or in points at the window's resolution.
int askedPixelSize(const QFont &font, const QWidget *window)
{
    // A font set in points reports -1 pixels, which leads to the conversion below: 9.75 points at
    // 96 dots per inch are 9.75 * 96 / 72 = 13 pixels.
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return qRound(font.pointSizeF() * window->logicalDpiY() / 72.0);
}

} // namespace

// Qt Test runs the private slots as tests and feeds each one from the slot of the same name ending
// in _data, if there is one. openUrl is a public slot so that it is not taken for a test, yet can
// still be called by name as a URL handler.
class TestInformationWindows : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    // Stands for the desktop's browser and mail program: a link that reacted would land here.
    void openUrl(const QUrl &url) { m_openedUrls.append(url); }

private:
    // Opens one information window from the main window's menu.
    static QWidget *openFromMenu(ProgramFixture &program, const QString &window)
    {
        // The items are not named after the windows (`web` belongs to MNU_Net), hence the table. A
        // window that is missing from it yields an empty item name.
        static const QHash<QString, QString> menuItems{
            {"about", "MNU_About"}, {"credits", "MNU_Credits"}, {"web", "MNU_Net"}};
        chooseMenu(program.main(), menuItems.value(window));
        QWidget *opened = program.windows().find(window);
        // QVERIFY returns without a value, so it cannot be used in a function that returns a
        // pointer. A window that did not open comes back as null for the caller to check; one that
        // is not exposed in time only leaves a warning in the log.
        if (opened && !QTest::qWaitForWindowExposed(opened))
            qWarning("%s not exposed", qPrintable(window));
        return opened;
    }

    // All three open: `web` from the menu, `about` from its button, `credits` from `about`'s.
    static void openAllThree(ProgramFixture &program)
    {
        QWidget *web = openFromMenu(program, QStringLiteral("web"));
        QVERIFY(web);
        // Button names repeat between windows with another meaning: Command2 is About in `web` but
        // Credits in `about`. Each click therefore has to be given its own window.
        clickNamed(web, QStringLiteral("Command2"));
        QWidget *about = program.windows().find(QStringLiteral("about"));
        QVERIFY(about);
        clickNamed(about, QStringLiteral("Command2"));
        QCOMPARE(openInfoWindows(program.windows()), infoWindows);
    }

    // One row for each information window.
    static void addWindowRows()
    {
        // The column name must stay equal to the variable name in the tests' QFETCH(QString,
        // window), which looks the value up by it.
        QTest::addColumn<QString>("window");
        for (const QString &window : infoWindows)
            QTest::newRow(qPrintable(window)) << window;
    }

    // Filled by openUrl. One test object serves all the tests and rows, so the list is cleared
    // before each use.
    QList<QUrl> m_openedUrls;

private Q_SLOTS:
    void windowsOpenWithTheirCaptionsSizesAndPlaces_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("client"); // on the screen

        // Each rectangle is left, top, width and height of the area inside the window's frame:
        // `about` starts at 243, 107 and is 404 wide and 389 high.
        QTest::newRow("about") << "about" << "About Lumadash V 0.95" << QRect(243, 107, 404, 389);
        QTest::newRow("credits") << "credits" << "Lumadash Credits" << QRect(317, 156, 244, 310);
        QTest::newRow("web") << "web" << "Lumadash on the NET !" << QRect(262, 134, 333, 348);
    }

    void windowsOpenWithTheirCaptionsSizesAndPlaces()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QRect, client);

        ProgramFixture program;
        QWidget *opened = openFromMenu(program, window);
        QVERIFY(opened);
        QCOMPARE(opened->windowTitle(), caption);
        // geometry() leaves out the title bar and borders, whose thickness depends on the
        // platform, so the numbers hold whatever frame is drawn.
        QCOMPARE(opened->geometry(), client);
        // Equal minimum and maximum sizes are what keeps the user from resizing the window; the
        // flags below add that it can be closed but neither minimized nor maximized.
        QCOMPARE(opened->minimumSize(), client.size());
        QCOMPARE(opened->maximumSize(), client.size());
        QVERIFY(opened->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!opened->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!opened->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    }

    void frameAndButtonsStandWhereTheyShould_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control"); // a button's name or a frame's caption
        QTest::addColumn<QString>("text");    // a button's caption
        QTest::addColumn<QRect>("place");

        QTest::newRow("about OK") << "about" << "Command1" << "OK" << QRect(264, 184, 137, 25);
        QTest::newRow("about Credits") << "about" << "Command2" << "Credits" << QRect(192, 184, 65, 25);
        QTest::newRow("about sites") << "about" << "Officials Lumadash websites :" << "" << QRect(0, 216, 401, 65);
        QTest::newRow("credits frame") << "credits" << "Credits" << "" << QRect(0, 0, 241, 305);
        QTest::newRow("credits OK") << "credits" << "Command1" << "OK" << QRect(8, 272, 97, 25);
        QTest::newRow("web author") << "web" << "Author info :" << "" << QRect(0, 0, 233, 73);
        QTest::newRow("web site") << "web" << "Official website :" << "" << QRect(0, 80, 233, 41);
        QTest::newRow("web mirrors") << "web" << "Official mirrors websites :" << "" << QRect(0, 128, 281, 217);
        QTest::newRow("web OK") << "web" << "Command1" << "OK" << QRect(240, 8, 89, 25);
        QTest::newRow("web About") << "web" << "Command2" << "About" << QRect(240, 64, 89, 25);
        QTest::newRow("web Credits") << "web" << "Command3" << "Credits" << QRect(240, 96, 89, 25);
    }

    void frameAndButtonsStandWhereTheyShould()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QRect, place);

        ProgramFixture program;
        QWidget *opened = openFromMenu(program, window);
        QVERIFY(opened);
        // The text column chooses the case. With a caption, the row is a button found by its
        // object name; with an empty one, it is a frame found by its title, so a button's row must
        // always give a caption.
        if (!text.isEmpty()) {
            auto *button = opened->findChild<QPushButton *>(control);
            QVERIFY(button);
            QCOMPARE(button->text(), text);
            QCOMPARE(placeIn(opened, button), place);
            return;
        }
        QList<QGroupBox *> frames;
        for (QGroupBox *frame : opened->findChildren<QGroupBox *>()) {
            if (frame->title() == control)
                frames.append(frame);
        }
        // The title must belong to exactly one frame. A failed comparison returns from the test,
        // so first() is not reached with an empty list.
        QCOMPARE(frames.size(), 1);
        QCOMPARE(placeIn(opened, frames.first()), place);
    }

    void aboutShowsItsPictureBoxesAndName()
    {
        ProgramFixture program;
        QWidget *about = openFromMenu(program, QStringLiteral("about"));
        QVERIFY(about);
        auto *banner = about->findChild<QLabel *>(QStringLiteral("banner"));
        QVERIFY(banner);
        QCOMPARE(banner->geometry(), QRect(0, 0, 404, 44));
        QVERIFY(banner->frameShape() != QFrame::NoFrame);
        // The frame takes 2 pixels on each side: 404 - 4 = 400 and 44 - 4 = 40, which leaves just
        // the size of the banner picture.
        QCOMPARE(banner->contentsRect().size(), QSize(400, 40));
        auto *scene = about->findChild<QLabel *>(QStringLiteral("racescene"));
        QVERIFY(scene);
        // The box starts 64 pixels left of the window's edge, so that part is cut off. It ends at
        // -64 + 251 = 187, short of the texts and the line that begin at x 192 and further right.
        QCOMPARE(scene->geometry(), QRect(-64, 48, 251, 161));

        auto *name = about->findChild<QLabel *>(QStringLiteral("productName"));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("Lumadash"));
        QCOMPARE(name->pos(), QPoint(232, 48));
        // In the program's family (the one the font database resolves it to), bold, 9.75 points.
        const QFontInfo used = name->fontInfo();
        // Both sides are resolved by the font database, so the test also holds where the program's
        // family is not installed and a substitute is drawn.
        QCOMPARE(used.family(), QFontInfo(programFont()).family());
        QVERIFY(used.bold());
        QCOMPARE(used.pixelSize(), qRound(9.75 * about->logicalDpiY() / 72.0));

        // The line under the contacts, from x 192 to 400 at y 176.
        const QImage image = about->grab().toImage();
        // Both ends and one point between must have the text colour, while the pixels just
        // outside, at 191 and 401, must not. Together they fix the line's length as well as its
        // place.
        const QRgb ink = about->palette().color(QPalette::WindowText).rgb();
        for (int x : {192, 300, 400})
            QCOMPARE(image.pixel(x, 176), ink);
        QVERIFY(image.pixel(191, 176) != ink);
        QVERIFY(image.pixel(401, 176) != ink);
    }

    // Every text control draws with the font the program asks for: the family the font database
    // resolves the program's font to, at its pixel size; a control that asks for a family of its
    // own, or a size the database cannot give, shows here. The product name has its own test.
    void textsAreDrawnInTheProgramFont_data() { addWindowRows(); }

    void textsAreDrawnInTheProgramFont()
    {
        QFETCH(QString, window);

        ProgramFixture program;
        QWidget *opened = openFromMenu(program, window);
        QVERIFY(opened);
        const QFont asked = programFont();
        const QFontInfo resolved(asked);
        // A family that is installed is the one drawn; a missing one falls back.
        if (QFontDatabase::hasFamily(asked.family()))
            QCOMPARE(withoutFoundry(resolved.family()), asked.family());
        // The resolved font is checked against the asked one first; only then does it serve below
        // as the measure for the controls.
        QCOMPARE(resolved.pixelSize(), askedPixelSize(asked, opened));

        QStringList used;
        QStringList expected;
        // findChildren also reaches controls nested in frames, so texts inside the group boxes are
        // covered too.
        for (QWidget *control : opened->findChildren<QWidget *>()) {
            const QString text = shownText(control);
            if (text.isEmpty() || control->objectName() == u"productName")
                continue;
            // Both strings carry the same text, so the two lists can differ only in family, size
            // or weight, and the first differing entry names the control's text.
            used.append(drawnWith(text, control->fontInfo()));
            expected.append(drawnWith(text, resolved));
        }
        // Two empty lists would compare equal, so a window in which hardly any text was found has
        // to fail here.
        QVERIFY(used.size() > 2);
        QCOMPARE(used, expected);
    }

    void aboutShowsItsPictures()
    {
        // A picture missing from the resources would otherwise show up only as a wrong size or an
        // empty icon; this names the missing path.
        for (const char *path : {":/aboutbanner.svg", ":/racescene.svg", ":/abouticon.svg"})
            QVERIFY2(QFile::exists(QString::fromLatin1(path)), path);

        ProgramFixture program;
        QWidget *about = openFromMenu(program, QStringLiteral("about"));
        QVERIFY(about);
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("banner"))->pixmap().size(), QSize(400, 40));
        // The box shows the scene's top left part: the picture is not scaled into it.
        auto *scene = about->findChild<QLabel *>(QStringLiteral("racescene"));
        // The picture is larger than its 251 x 161 box: at least 287 - 251 = 36 columns on the
        // right and 184 - 161 = 23 rows at the bottom stay hidden. With another alignment a
        // different part would be seen.
        QCOMPARE(scene->pixmap().size(), QSize(287, 184));
        QVERIFY(scene->alignment().testFlag(Qt::AlignLeft));
        QVERIFY(scene->alignment().testFlag(Qt::AlignTop));
        // An icon of its own, not the program's.
        const QImage icon = about->windowIcon().pixmap(32, 32).toImage();
        // An empty image would also differ from the program's icon, so without this check a
        // missing icon would pass the next one.
        QVERIFY(!icon.isNull());
        QVERIFY(icon != QIcon(QStringLiteral(":/lumadash.svg")).pixmap(32, 32).toImage());
    }

    void creditsShowItsHeadings()
    {
        ProgramFixture program;
        QWidget *credits = openFromMenu(program, QStringLiteral("credits"));
        QVERIFY(credits);
        QStringList texts;
        for (QLabel *label : credits->findChildren<QLabel *>())
            texts.append(label->text());
        // Whole label texts are compared letter by letter, so the spellings here must match those
        // in the window. The order of the labels is free, and further labels may exist.
        const QStringList exact{"Website host :",
                                "Information about data & cockpits LED :",
                                "Information about fixed text :",
                                "Information about misc text :",
                                "Additionnal thanks :",
                                "To all the BETA testeurs",
                                "PCX support file in collaboration with :",
                                "All webmasters of mirrors sites"};
        for (const QString &text : exact)
            QVERIFY2(texts.contains(text), qPrintable(text));
    }

    // Every address names our own place, and no text reacts to the mouse: a click on an address
    // opens nothing.
    void addressesAreOursAndPlainText_data() { addWindowRows(); }

    void addressesAreOursAndPlainText()
    {
        QFETCH(QString, window);

        ProgramFixture program;
        QWidget *opened = openFromMenu(program, window);
        QVERIFY(opened);
        // Handlers hold for the whole process and per scheme, so each scheme a link could use
        // needs its own. The slot is called by the name in the string: renaming openUrl would not
        // be noticed by the compiler.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "openUrl");
        m_openedUrls.clear();

        // Host names of web and mail addresses: dotted lower-case names (not "GP2.EXE").
        static const QRegularExpression address(
                QStringLiteral(R"(\b([a-z0-9-]+(?:\.[a-z0-9-]+)*\.[a-z]{2,6})\b)"));
        // Counted over the whole window, so that the test fails if the pattern found no address at
        // all.
        int addresses = 0;
        for (QLabel *label : opened->findChildren<QLabel *>()) {
            if (label->text().isEmpty())
                continue; // a picture
            // With QLabel's default format, a text that looks like markup would be shown as rich
            // text and could hold links; plain text rules this out.
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(label->textInteractionFlags(), Qt::NoTextInteraction);
            QVERIFY(!label->openExternalLinks());
            // The repeated middle group takes in every part of a name, so a host with something in
            // front of example.org is captured whole, as one match.
            auto matches = address.globalMatch(label->text());
            bool hasAddress = false;
            while (matches.hasNext()) {
                const QString host = matches.next().captured(1);
                // The dot in the suffix matters: without it, a different host that merely ends in
                // the same letters, such as notexample.org, would be accepted.
                QVERIFY2(host == u"example.org" || host.endsWith(u".example.org"), qPrintable(host));
                hasAddress = true;
                ++addresses;
            }
            if (hasAddress) {
                const QPoint centre = label->rect().center();
                // The click goes to the window, not straight to the label, so Qt picks the
                // receiving widget by position as it does for a real mouse. The double click
                // covers reactions that a single one would not set off.
                QTest::mouseClick(opened->windowHandle(), Qt::LeftButton, {}, inWindow(label, centre));
                QTest::mouseDClick(opened->windowHandle(), Qt::LeftButton, {}, inWindow(label, centre));
            }
        }
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QVERIFY(addresses > 0);
        QVERIFY(m_openedUrls.isEmpty());
        // The clicks must not have opened another information window or closed this one either.
        QCOMPARE(openInfoWindows(program.windows()), QStringList{window});
    }

    void creditsInAboutRaisesTheOpenCredits()
    {
        ProgramFixture program;
        QWidget *credits = openFromMenu(program, QStringLiteral("credits"));
        QVERIFY(credits);
        QWidget *about = openFromMenu(program, QStringLiteral("about"));
        QVERIFY(about);
        // `about` has to be the active window first; otherwise `credits` could still be active
        // from its own opening and the check below would prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(about));

        clickNamed(about, QStringLiteral("Command2"));
        // The same pointer means that the open window was reused, not closed and built anew.
        QCOMPARE(program.windows().find(QStringLiteral("credits")), credits);
        QCOMPARE(shownCount(QStringLiteral("credits")), 1);
        // The window system reports activation some time after the request, so this comparison is
        // repeated until it holds or times out.
        QTRY_COMPARE(QApplication::activeWindow(), credits);
        QVERIFY(about->isVisible());
    }

    void allThreeOpenAtOnce()
    {
        ProgramFixture program;
        openAllThree(program);
        // `web` reaches the open `credits` too, without a second one.
        QWidget *credits = program.windows().find(QStringLiteral("credits"));
        // Command3 is the Credits button in `web`; in `about` the same task falls to Command2.
        clickNamed(program.windows().find(QStringLiteral("web")), QStringLiteral("Command3"));
        QCOMPARE(program.windows().find(QStringLiteral("credits")), credits);
        QCOMPARE(shownCount(QStringLiteral("credits")), 1);
        QCOMPARE(openInfoWindows(program.windows()), infoWindows);
    }

    void okAndCloseBoxCloseOnlyTheirOwnWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("closeBox");
        // Two rows for each window, one for either way of closing, which makes six rows with the
        // three names.
        for (const QString &window : infoWindows) {
            QTest::newRow(qPrintable(window + QStringLiteral(" OK"))) << window << false;
            QTest::newRow(qPrintable(window + QStringLiteral(" close box"))) << window << true;
        }
    }

    void okAndCloseBoxCloseOnlyTheirOwnWindow()
    {
        QFETCH(QString, window);
        QFETCH(bool, closeBox);

        ProgramFixture program;
        openAllThree(program);
        QWidget *closing = program.windows().find(window);
        // Command1 is the OK button in all three windows, so one name serves every row.
        if (closeBox)
            closeFromTitleBar(closing);
        else
            clickNamed(closing, QStringLiteral("Command1"));
        // Taking out one name keeps the order of the rest, as openInfoWindows reports it: with
        // `credits` closed, about and web remain.
        QStringList expected = infoWindows;
        expected.removeOne(window);
        QCOMPARE(openInfoWindows(program.windows()), expected);
        QVERIFY(program.main()->isVisible());
    }

    void openedFromInitStaysOpenAfterIAgree_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        // These are the init window's own button numbers: About is Command3 and Credits is
        // Command4 there.
        QTest::newRow("About") << "Command3" << "about";
        QTest::newRow("Credits") << "Command4" << "credits";
    }

    void openedFromInitStaysOpenAfterIAgree()
    {
        QFETCH(QString, button);
        QFETCH(QString, window);

        WindowOpener windows;
        InitWindow *init = openInitWindow(windows);
        QVERIFY(QTest::qWaitForWindowExposed(init));
        clickNamed(init, button);
        QWidget *opened = windows.find(window);
        QVERIFY(opened);

        // I Agree opens the main window and closes init. The window opened before must survive as
        // the same object, which would fail if it were destroyed together with init.
        clickNamed(init, QStringLiteral("Command1"));
        QVERIFY(windows.find(QStringLiteral("main")));
        QVERIFY(!windows.find(QStringLiteral("init")));
        QCOMPARE(windows.find(window), opened);
        QVERIFY(opened->isVisible());

        windows.closeAll();
        // Widgets released with deleteLater are destroyed only when their deferred delete event is
        // delivered. Sending it here does so while the local `windows` still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The test's widgets need a QApplication, which this macro creates before it runs the tests. The
// moc file is included below because the Q_OBJECT class is declared in a source file, not in a
// header.
QTEST_MAIN(TestInformationWindows)
#include "tst_informationwindows.moc"
