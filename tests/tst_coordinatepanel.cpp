// What the boxes of the coordinate panel and the Y-limit box show on the screen when the program
// sets texts wider than the boxes: the start of the text, as a text box shows a text set into it.
#include "app/leftpanel.h"
#include "app/mainwindow.h"
#include "editor/layoutaccess.h"
#include "editor/layoutitem.h"
#include "support/gp2exeprogram.h"
#include "support/messageboxanswerer.h"
#include "support/transferwindows.h"
#include "support/useractions.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QWindow>

#include <functional>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// Puts texts into the panel the way a user makes the program do it.
using Operation = std::function<void(Gp2ExeProgram &)>;

// "Restore original GP2 Display" writes the game's stock values into the synthetic GP2.EXE, and
// "Import from GP2.exe" reads them back into the panel and the fields.
void importStockValues(Gp2ExeProgram &program)
{
    MessageBoxAnswerer answerer;
    QVERIFY(runTransfer(program.main(), QStringLiteral("MNU_Restaure"), QStringLiteral("restore")));
    QVERIFY(runTransfer(program.main(), QStringLiteral("MNU_import"), QStringLiteral("importmenu")));
}

// After the import, drags an LCD data field with the left button by (dx, dy): the field keeps the
// fraction of its imported top, and every move echoes its position into its row.
Operation importThenDrag(const char *field, QPoint by)
{
    return [field, by](Gp2ExeProgram &program) {
        importStockValues(program);
        if (QTest::currentTestFailed())
            return;
        LayoutItem *item = program.main()->layout().item(field);
        const float left = item->left();
        const float top = item->top();
        const QPoint inner(1, 1); // inside the one-pixel border
        moveMouse(item, inner);
        pressMouse(item, inner);
        moveMouse(item, inner + by);
        releaseMouse(item, inner);
        QCOMPARE(item->left(), left + float(by.x()));
        QCOMPARE(item->top(), top + float(by.y()));
    };
}

// The palette group the box paints with.
QPalette::ColorGroup paintedGroup(const QWidget *box)
{
    if (!box->isEnabled())
        return QPalette::Disabled;
    return box->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
}

// The rectangle of `box` that its text is laid out in: the style's contents less the text margins.
QRect textArea(QLineEdit *box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->hasFrame()
            ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    return box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box)
            .marginsRemoved(box->textMargins());
}

constexpr int lineEditMargin = 2; // QLineEdit keeps 2 px free left of its first character

// The box as it looks with `text` drawn from its first character: its background, the text in
// its font and colour at its left margin, vertically centred, cut at the text area's edges.
QImage drawnFromStart(QLineEdit *box, const QString &text)
{
    const QPalette palette = box->palette();
    const QPalette::ColorGroup group = paintedGroup(box);
    const QRect area = textArea(box);
    const QFontMetrics metrics = box->fontMetrics();
    const int lineHeight = std::max(metrics.boundingRect(text).height(), metrics.height());
    const int lineTop = area.y() + (area.height() - lineHeight + 1) / 2;

    QImage drawn(box->size(), QImage::Format_RGB32);
    drawn.fill(palette.color(group, QPalette::Base));
    QPainter painter(&drawn);
    painter.setClipRect(area);
    painter.setFont(box->font());
    painter.setPen(palette.color(group, QPalette::Text));
    painter.drawText(QPointF(area.x() + lineEditMargin, lineTop + metrics.ascent()), text);
    return drawn;
}

// What the top-level window shows where the box stands.
QImage shownAt(QLineEdit *box)
{
    QWidget *top = box->window();
    const QRect place(box->mapTo(top, QPoint(0, 0)), box->size());
    return top->grab().toImage().copy(place).convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestCoordinatePanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aSetTextShowsItsStart_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");

        const Operation import = importStockValues;
        QTest::newRow("import: car's top") << import << "yd1" << "395.3571";
        QTest::newRow("import: lapdata's top") << import << "yd2" << "376.0714";
        QTest::newRow("import: fuel's top") << import << "yd5" << "337.5";
        QTest::newRow("import: speed's top") << import << "yd7" << "318.2143";
        QTest::newRow("drag: car down") << importThenDrag("car", {10, 20}) << "yd1" << "415.3571";
        QTest::newRow("drag: fuel up") << importThenDrag("fuel", {-3, -40}) << "yd5" << "297.5";
        QTest::newRow("drag: run left") << importThenDrag("run", {-30, 2}) << "yd6" << "397.3571";
    }

    void aSetTextShowsItsStart()
    {
        QFETCH(Operation, operation);
        QFETCH(QString, box);
        QFETCH(QString, text);

        Gp2ExeProgram program;
        operation(program);
        if (QTest::currentTestFailed())
            return;
        auto *edit = program.main()->findChild<QLineEdit *>(box);
        QVERIFY(edit);
        QCOMPARE(edit->text(), text);
        const int room = textArea(edit).width() - 2 * lineEditMargin;
        const int needed = edit->fontMetrics().horizontalAdvance(text);
        QVERIFY2(needed > room, qPrintable(QStringLiteral("\"%1\" fits its box (%2 of %3 px)")
                                                   .arg(text).arg(needed).arg(room)));

        QCOMPARE(shownAt(edit), drawnFromStart(edit, text));
    }

    void theYLimitBoxShowsTheStartOfAWideText()
    {
        Gp2ExeProgram program;
        QLineEdit *y10 = program.main()->panel().y10();
        const QString text = QStringLiteral("123.456");
        y10->setText(text);
        QVERIFY(y10->fontMetrics().horizontalAdvance(text) > textArea(y10).width());
        QCOMPARE(shownAt(y10), drawnFromStart(y10, text));
    }

    // The rows that take typing still edit at the cursor: each key lands after the one before,
    // and the box follows the cursor to the end of what was typed.
    void typingEditsAtTheCursor()
    {
        Gp2ExeProgram program;
        MainWindow *main = program.main();
        QLineEdit *xd3 = main->panel().xd(3);
        QVERIFY(QTest::qWaitForWindowActive(main));
        pressMouse(xd3, {2, 7});
        releaseMouse(xd3, {2, 7});
        QTRY_VERIFY(xd3->hasFocus());
        QTest::keyClick(main->windowHandle(), Qt::Key_End);
        QTest::keyClick(main->windowHandle(), Qt::Key_Backspace);
        for (char digit : {'1', '2', '3', '4', '5', '6', '7', '8'})
            QTest::keyClick(main->windowHandle(), digit);
        QCOMPARE(xd3->text(), QStringLiteral("12345678"));
        QCOMPARE(xd3->cursorPosition(), 8);
        QTest::keyClick(main->windowHandle(), Qt::Key_Home);
        QTest::keyClick(main->windowHandle(), '9');
        QCOMPARE(xd3->text(), QStringLiteral("912345678"));
        QCOMPARE(xd3->cursorPosition(), 1);
    }
};

QTEST_MAIN(TestCoordinatePanel)
#include "tst_coordinatepanel.moc"
