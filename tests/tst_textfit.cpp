// Every text that a window places at a fixed size shows whole in the interface font: each
// caption, label, check box, button and frame title of every window, the captions of the LCD
// data fields, and the values the display boxes hold.
#include "app/gp2pathlabel.h"
#include "app/initwindow.h"
#include "app/mainwindow.h"
#include "ui/programfont.h"
#include "app/windowcommands.h"
#include "ui/windowopener.h"
#include "editor/editorwindow.h"
#include "formats/itemtable.h"
#include "editor/layoutaccess.h"
#include "editor/layoutitem.h"
#include "support/programfixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

#include <functional>

using namespace lumadash;
using namespace lumadash::test;

namespace {

using Opener = std::function<QWidget *(ProgramFixture &)>;

// Where a text is cut: "control: what", one a fault.
class TextFitCheck
{
public:
    // Keeps a plain pointer and does not own the window, which must outlive the check.
    explicit TextFitCheck(QWidget *window) : m_window(window) {}

    QStringList faults() const { return m_faults; }

    // Goes through all descendants, not only direct children, and hands each to the check for its
    // type; widgets of other types are passed over. Faults are collected rather than stopping at
    // the first, so one run lists every cut text of the window.
    void checkAll()
    {
        for (QWidget *child : m_window->findChildren<QWidget *>()) {
            // Controls placed wholly out of sight (below a fixed client area) show no text.
            if (!child->isVisibleTo(m_window) || !inSight(child))
                continue;
            if (auto *label = qobject_cast<QLabel *>(child))
                checkLabel(label);
            else if (auto *box = qobject_cast<QCheckBox *>(child))
                checkIndicatorButton(box, QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing);
            else if (auto *option = qobject_cast<QRadioButton *>(child))
                checkIndicatorButton(option, QStyle::PM_ExclusiveIndicatorWidth,
                                     QStyle::PM_RadioButtonLabelSpacing);
            else if (auto *button = qobject_cast<QPushButton *>(child))
                checkPushButton(button);
            else if (auto *frame = qobject_cast<QGroupBox *>(child))
                checkFrameTitle(frame);
            else if (auto *box = qobject_cast<QLineEdit *>(child))
                checkLineEdit(box, box->text());
            else if (auto *item = qobject_cast<LayoutItem *>(child))
                checkItemCaption(item);
        }
    }

    // A text of a line edit fits its box, frame and inner margins counted.
    void checkLineEdit(QLineEdit *box, const QString &text)
    {
        // An empty text cannot be cut, and leaving early avoids a fault for a box too low for one
        // line that shows nothing.
        if (text.isEmpty())
            return;
        // QLineEdit's own initStyleOption() is protected, so the option is filled in by hand with
        // what the style needs to work out the contents rectangle. The push button and frame
        // checks do likewise.
        QStyleOptionFrame option;
        option.initFrom(box);
        option.rect = box->rect();
        option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
        QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
        contents = contents.marginsRemoved(box->textMargins());
        constexpr int lineEditMargin = 2; // QLineEdit keeps 2 px free each side of its text
        const QFontMetrics metrics = box->fontMetrics();
        // The free pixels count as needed width: a text 18 px wide needs 18 + 2 * 2 = 22 px within
        // the contents rectangle.
        expectFits(box, text, QSize(metrics.horizontalAdvance(text) + 2 * lineEditMargin, metrics.height()),
                   contents.size());
    }

private:
    // Carries the control's rectangle up through its ancestors, moving it into each parent's
    // coordinates and clipping it there, until the window is reached. A control 20 px high placed
    // at y 290 in a parent 285 px high is clipped to nothing and gives false; one that is partly
    // visible still counts as in sight.
    bool inSight(QWidget *control) const
    {
        QRect visible = control->rect();
        for (QWidget *widget = control; widget != m_window && widget->parentWidget(); widget = widget->parentWidget()) {
            visible = visible.translated(widget->pos()).intersected(widget->parentWidget()->rect());
            if (visible.isEmpty())
                return false;
        }
        return true;
    }

    void fault(QWidget *control, const QString &what)
    {
        // The three-argument arg() replaces all markers in one pass, so a per cent sign with a
        // digit in a control's text is not taken for a marker.
        m_faults.append(QStringLiteral("%1 \"%2\": %3").arg(control->objectName(), shownText(control), what));
    }

    // Labels are cut to 40 characters to keep the report readable. A control of none of these
    // types is reported with an empty text, which is why the caption check puts its text into the
    // message itself.
    static QString shownText(QWidget *control)
    {
        if (auto *label = qobject_cast<QLabel *>(control))
            return label->text().left(40);
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            return button->text();
        if (auto *frame = qobject_cast<QGroupBox *>(control))
            return frame->title();
        if (auto *box = qobject_cast<QLineEdit *>(control))
            return box->text();
        return {};
    }

    // Text that exactly fills the room passes. The glyph check runs even when the size is wrong,
    // so one control can yield both kinds of fault.
    void expectFits(QWidget *control, const QString &text, QSize needed, QSize room)
    {
        if (needed.width() > room.width() || needed.height() > room.height())
            fault(control, QStringLiteral("needs %1 x %2, has %3 x %4")
                                   .arg(needed.width()).arg(needed.height())
                                   .arg(room.width()).arg(room.height()));
        expectGlyphs(control, text, control->fontMetrics());
    }

    void expectGlyphs(QWidget *control, const QString &text, const QFontMetrics &metrics)
    {
        // Goes by whole code points, so a character stored as a surrogate pair is looked up once
        // and not as two halves. Spaces and control characters are skipped, as they draw nothing
        // that could be missing.
        for (char32_t character : text.toUcs4()) {
            if (character > u' ' && !metrics.inFontUcs4(character))
                fault(control, QStringLiteral("the font has no glyph for U+%1").arg(uint(character), 4, 16, QLatin1Char('0')));
        }
    }

    // The part of the parent the text is drawn in: it lies inside the parent, and no control
    // stacked above it covers it.
    void expectInSight(QWidget *control, QRect drawn)
    {
        // A window is not clipped by a parent and has no siblings above it, so there is nothing to
        // check.
        QWidget *parent = control->parentWidget();
        if (!parent || control->isWindow())
            return;
        if (!parent->rect().contains(drawn))
            fault(control, QStringLiteral("drawn at %1,%2 %3 x %4, outside its parent's %5 x %6")
                                   .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())
                                   .arg(parent->width()).arg(parent->height()));
        // Among child widgets the later ones in children() are stacked above the earlier ones, so
        // only those after the control can cover it. geometry() and drawn are both in the parent's
        // coordinates and can be compared directly.
        const QObjectList siblings = parent->children();
        for (qsizetype i = siblings.indexOf(control) + 1; i < siblings.size(); ++i) {
            // The list may also hold objects that are not widgets, such as layouts; for these the
            // cast gives null.
            auto *above = qobject_cast<QWidget *>(siblings[i]);
            if (above && !above->isWindow() && above->isVisibleTo(m_window) && above->geometry().intersects(drawn))
                fault(control, QStringLiteral("covered by %1").arg(above->objectName()));
        }
    }

    void checkLabel(QLabel *label)
    {
        QString text = label->text();
        // This label can draw a text other than the one text() returns, and what matters here is
        // the drawn one.
        if (auto *path = qobject_cast<Gp2PathLabel *>(label))
            text = path->displayedText();
        if (text.isEmpty())
            return;
        const QRect contents = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                               -label->margin(), -label->margin());
        const QFontMetrics metrics = label->fontMetrics();
        // Word wrap has to be passed on, or a wrapped label would be measured as one long line.
        // The rectangle used below is 1 << 20 px high, so the width alone decides where lines
        // break and the full height comes out, however low the label is.
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        // Laid out as the label draws it: wrapped at its width, or line by line.
        const QRect laidOut = metrics.boundingRect(QRect(contents.topLeft(), QSize(contents.width(), 1 << 20)),
                                                   flags & ~Qt::AlignVertical_Mask, text);
        expectFits(label, text, laidOut.size(), contents.size());
        // The drawn size is capped at the contents, because any excess has already been reported
        // by expectFits(); only the text's place inside the label is of interest from here on.
        const QRect drawn = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                                laidOut.size().boundedTo(contents.size()), contents);
        expectInSight(label, drawn.translated(label->pos()));
    }

    // The width needed is the indicator, the gap and the text side by side: with 13, 5 and 60 px
    // that makes 78. The height is the larger of text and indicator.
    void checkIndicatorButton(QAbstractButton *button, QStyle::PixelMetric indicator, QStyle::PixelMetric spacing)
    {
        const QStyle *style = button->style();
        const QFontMetrics metrics = button->fontMetrics();
        // TextShowMnemonic leaves the ampersand of a shortcut out of the measured width, just as
        // it is not drawn.
        const QSize textSize = metrics.size(Qt::TextShowMnemonic, button->text());
        const QSize needed(style->pixelMetric(indicator, nullptr, button) + style->pixelMetric(spacing, nullptr, button)
                                   + textSize.width(),
                           std::max(textSize.height(), style->pixelMetric(indicator, nullptr, button)));
        expectFits(button, button->text(), needed, button->size());
        // Only the part that is drawn on has to be in sight. A neighbour may overlap the blank
        // rest of a wide check box without a fault.
        expectInSight(button, QRect(button->pos(), needed.boundedTo(button->size())));
    }

    void checkPushButton(QPushButton *button)
    {
        if (button->text().isEmpty())
            return;
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = button->rect();
        option.text = button->text();
        const QStyle *style = button->style();
        const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QFontMetrics metrics = button->fontMetrics();
        const QSize textSize = metrics.size(Qt::TextShowMnemonic, button->text());
        // The button's own margin, split between both sides of the text.
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        expectFits(button, button->text(), QSize(textSize.width() + margin, textSize.height()), contents.size());
        // Unlike a check box, a push button paints its whole face, so its full geometry must be
        // uncovered.
        expectInSight(button, button->geometry());
    }

    void checkFrameTitle(QGroupBox *frame)
    {
        if (frame->title().isEmpty())
            return;
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.rect = frame->rect();
        option.text = frame->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.textAlignment = frame->alignment();
        const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                            QStyle::SC_GroupBoxLabel, frame);
        const QFontMetrics metrics = frame->fontMetrics();
        const QSize needed = metrics.size(Qt::TextShowMnemonic, frame->title());
        // The style may place the title partly beyond the frame, so only the part of its rectangle
        // inside the frame counts as room.
        expectFits(frame, frame->title(), needed, title.intersected(frame->rect()).size());
    }

    void checkItemCaption(LayoutItem *item)
    {
        // Items without a caption have a null pointer here, which must not reach the conversion or
        // the glyph check.
        if (!item->spec().caption.text)
            return;
        const QString text = QString::fromUtf8(item->spec().caption.text);
        const QFontMetrics metrics = item->fontMetrics();
        const QSize needed(metrics.horizontalAdvance(text), metrics.height());
        // The room comes from the item's own captionRect(), not from the size of the whole item.
        const QSize room = item->captionRect().size();
        if (needed.width() > room.width() || needed.height() > room.height())
            fault(item, QStringLiteral("caption \"%1\" needs %2 x %3, has %4 x %5")
                                .arg(text).arg(needed.width()).arg(needed.height())
                                .arg(room.width()).arg(room.height()));
        expectGlyphs(item, text, metrics);
    }

    QWidget *m_window;
    QStringList m_faults;
};

} // namespace

// Two groups of tests: the font itself, then the texts measured in it. The second group means
// little if the first fails, because a substitute font has other widths.
class TextFitTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void interfaceFontIsTheChosenFace();
    void aMissingFaceFallsBackToThePlatformDefault();
    void everyTextOfAWindowShowsWhole_data();
    void everyTextOfAWindowShowsWhole();
    void displayBoxesHoldTheirValues_data();
    void displayBoxesHoldTheirValues();
};

void TextFitTest::interfaceFontIsTheChosenFace()
{
    // The face the windows are laid out for is installed with the program's dependencies; the
    // font actually used is that face, not a substitute.
    const QFont font = programFont();
    // QFont::family() merely repeats what was asked for; QFontInfo tells which font was matched,
    // so the comparison goes through it.
    QCOMPARE(QFontInfo(font).family(), programFontFamily);
    QCOMPARE(QFontInfo(font).pixelSize(), font.pixelSize());
    ProgramFixture program;
    QCOMPARE(QFontInfo(program.main()->font()).family(), programFontFamily);
}

void TextFitTest::aMissingFaceFallsBackToThePlatformDefault()
{
    // Only the family falls back: the requested size of 11 px must survive, since the windows are
    // laid out in fixed pixels.
    const QFont font = installedOrDefault(QStringLiteral("No Such Face Lumadash"), 11);
    QCOMPARE(font.family(), QGuiApplication::font().family());
    QCOMPARE(font.pixelSize(), 11);
    QCOMPARE(QFontInfo(font).family(), QFontInfo(QGuiApplication::font()).family());
}

void TextFitTest::everyTextOfAWindowShowsWhole_data()
{
    // The column holds a function rather than a window, because rows are built before the test
    // runs and each row creates a program of its own.
    QTest::addColumn<Opener>("open");

    QTest::newRow("init") << Opener([](ProgramFixture &program) -> QWidget * {
        return openInitWindow(program.windows());
    });
    QTest::newRow("main") << Opener([](ProgramFixture &program) -> QWidget * { return program.main(); });
    QTest::newRow("editor") << Opener([](ProgramFixture &program) -> QWidget * {
        return program.main()->layout().editor();
    });
    // The functions take a WindowOpener and the window is then found by name. The inner lambda
    // must copy open and name, as it is called long after this helper has returned; the names are
    // string literals, so the copied pointer stays valid.
    const auto information = [](void (*open)(WindowOpener &), const char *name) {
        return Opener([open, name](ProgramFixture &program) {
            open(program.windows());
            return program.windows().find(QString::fromLatin1(name));
        });
    };
    QTest::newRow("about") << information(openAboutWindow, "about");
    QTest::newRow("credits") << information(openCreditsWindow, "credits");
    QTest::newRow("web") << information(openWebWindow, "web");
    // The same pattern for functions that act on a Workbench, for which the main window is passed.
    const auto command = [](void (*open)(Workbench &), const char *name) {
        return Opener([open, name](ProgramFixture &program) {
            open(*program.main());
            return program.windows().find(QString::fromLatin1(name));
        });
    };
    QTest::newRow("manager") << command(openDataManager, "manager");
    QTest::newRow("viewopt") << command(openViewOptions, "viewopt");
    QTest::newRow("exportmenu") << command(openExportWindow, "exportmenu");
    QTest::newRow("importmenu") << command(openImportWindow, "importmenu");
    QTest::newRow("restore") << command(openRestoreWindow, "restore");
    QTest::newRow("config") << command(openConfigWindow, "config");
    QTest::newRow("gpinfo") << command(openGp2InfoWindow, "gpinfo");
    QTest::newRow("save") << command(openSaveWindow, "save");
    QTest::newRow("openfile") << command(openOpenFileWindow, "openfile");
    QTest::newRow("importcpd") << command(openImportCpdWindow, "importcpd");
    QTest::newRow("openpicture") << command(openPictureWindow, "openpicture");
}

void TextFitTest::everyTextOfAWindowShowsWhole()
{
    QFETCH(Opener, open);
    ProgramFixture program;
    QWidget *window = open(program);
    // An opener gives null when the window is not found under its name, so a wrong name in a row
    // fails here instead of crashing in the check.
    QVERIFY(window);
    // The widget handed out may sit inside another window, so the wait is for its top-level
    // window.
    QVERIFY(QTest::qWaitForWindowExposed(window->window()));

    TextFitCheck check(window);
    check.checkAll();
    // Puts all faults into a single failure message, one to a line.
    if (!check.faults().isEmpty())
        QFAIL(qPrintable(QStringLiteral("cut texts:\n  ") + check.faults().join(QStringLiteral("\n  "))));
}

void TextFitTest::displayBoxesHoldTheirValues_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");

    // Adds one row per entry of the item table, so an item added there has its text measured
    // without a change here.
    for (const ItemSpec &spec : itemTable)
        QTest::newRow(spec.name) << QStringLiteral("selitem") << QString::fromUtf8(spec.itemText);
    QTest::newRow("selitem NO ITEM") << QStringLiteral("selitem") << QStringLiteral("NO ITEM");
    QTest::newRow("y10 byte") << QStringLiteral("y10") << QStringLiteral("255");
    QTest::newRow("xd1 right edge") << QStringLiteral("xd1") << QStringLiteral("640");
    QTest::newRow("yd1 GP2 number") << QStringLiteral("yd1") << QStringLiteral("999");
    // A minus sign takes up room as well, so a negative value is tried beside the three-digit
    // ones.
    QTest::newRow("xd6 left of the picture") << QStringLiteral("xd6") << QStringLiteral("-20");
    QTest::newRow("yd4 imported fraction") << QStringLiteral("yd4") << QStringLiteral("366.4286");
}

void TextFitTest::displayBoxesHoldTheirValues()
{
    QFETCH(QString, box);
    QFETCH(QString, value);
    ProgramFixture program;
    auto *edit = program.main()->findChild<QLineEdit *>(box);
    QVERIFY(edit);
    // The value is put straight into the box, so the test does not depend on how the program comes
    // to show it.
    edit->setText(value);

    TextFitCheck check(program.main());
    // Checks this box alone, and without the visibility test of checkAll(). Of 25 px at most 25 -
    // 2 * 2 = 21 are left for the text, before any frame or text margin is taken off.
    check.checkLineEdit(edit, value);
    // The coordinate boxes are 25 px wide: room for three digits and a sign, not for the seven
    // significant digits of a fractional top after an import.
    QEXPECT_FAIL("yd4 imported fraction", "a 25 px coordinate box is narrower than a fractional value", Continue);
    // The expected failure above applies to this next comparison and only to the row of that exact
    // name, so the two strings must be kept alike. Should that value fit one day, the unexpected
    // pass is reported as a failure.
    QCOMPARE(check.faults(), QStringList());
}

QTEST_MAIN(TextFitTest)
#include "tst_textfit.moc"
