/*
 * Checks the layout that a freshly started program shows: place, text, colour, cursor and parent
 * of the items, then the captions of the data fields and the stacking over the picture. Each test
 * run starts a program through ProgramFixture and finds the items by name through the main
 * window's layout. The caption tests grab widgets into images and look at single pixels. The exact
 * comparison draws its expected image with the field's own font, so it does not depend on which
 * font the machine supplies.
 */
#include "app/mainwindow.h"
#include "editor/cockpitpicture.h"
#include "editor/editorwindow.h"
#include "editor/layoutaccess.h"
#include "editor/layoutitem.h"
#include "support/programfixture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTest>

using namespace lumadash;
using namespace lumadash::test;

// The default layout written out once more, apart from the item table, so that a slip in the
// table shows here.
class TestDefaultLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyItemStartsAtItsPlace_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("onWindow");
        // onWindow is false unless a row says otherwise. The rows sugestgear and war4 set it:
        // their parent is the editor's client area, while the other items are children of the
        // picture.
        const auto row = [](const char *name, int x, int y, int w, int h, const char *text,
                            bool onWindow = false) {
            QTest::newRow(name) << QString::fromLatin1(name) << QRect(x, y, w, h)
                                << QString::fromLatin1(text) << onWindow;
        };
        row("car", 256, 400, 25, 15, "Car number data");
        row("lapdata", 336, 376, 73, 15, "Current lap data");
        row("pos", 256, 376, 25, 15, "Drv position data");
        row("fuel", 352, 336, 34, 15, "Fuel data");
        row("run", 376, 400, 25, 15, "Runner in race data");
        row("speed", 320, 336, 33, 15, "Speed data");
        // The texts are compared with itemText to the letter, so a change of wording has to be
        // made both here and in the item table.
        row("rev1", 256, 280, 11, 11, "1st REV LED");
        row("rev2", 272, 280, 11, 11, "2nd REV LED");
        row("rev3", 288, 280, 11, 11, "3nd REV LED");
        row("rev4", 304, 280, 11, 11, "4nd REV LED");
        row("gear", 312, 240, 21, 28, "Actual gear gauge");
        row("sugestgear", 464, 336, 21, 28, "Suggested gear gauge", true);
        row("domageled", 512, 408, 20, 41, "Car damage gauge");
        row("pitled", 512, 464, 26, 15, "Pit stop gauge");
        row("war1", 416, 304, 11, 11, "Warning 1 LED");
        row("war2", 400, 296, 11, 11, "Warning 2 LED");
        row("war3", 384, 288, 11, 11, "Warning 3 LED");
        row("war4", 368, 280, 11, 11, "Warning 4 LED", true);
        row("incar", 432, 320, 11, 11, "Incar LED");
        row("hlp1", 488, 376, 13, 12, "HELP 1 LED : Auto brake");
        row("hlp2", 488, 392, 13, 12, "Help LED 2 : Auto Gear");
        row("hlp3", 488, 408, 13, 12, "Help LED 3 : Auto Direction");
        row("hlp4", 488, 424, 13, 12, "Help LED 4 : NO Domage");
        row("hlp5", 488, 440, 13, 12, "Help LED 5 : Best Line");
        row("hlp6", 488, 456, 13, 12, "Help LED 6 : Wheels spin");
        row("hlp7", 472, 464, 13, 12, "Help LED 7 : Suggested Gear");
        row("spread1", 136, 416, 11, 11, "Opposition spread LED : 1");
        row("spread2", 144, 400, 11, 11, "Opposition spread LED : 2");
        row("spread3", 152, 384, 11, 11, "Opposition spread LED : 3");
        row("spread4", 160, 368, 11, 11, "Opposition spread LED : 4");
        row("spread5", 168, 352, 11, 11, "Opposition spread LED : 5");
        row("type1", 136, 440, 15, 15, "Race type LED");
        row("detail1", 128, 376, 8, 3, "Detail level LED : 1");
        row("detail2", 128, 384, 8, 3, "Detail level LED : 2");
        row("detail3", 128, 392, 8, 3, "Detail level LED : 3");
    }
    void everyItemStartsAtItsPlace()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(bool, onWindow);
        ProgramFixture program;
        LayoutAccess &layout = program.main()->layout();
        LayoutItem *item = layout.item(name.toStdString());
        // The layout's own position is a float and the widget's geometry an integer, so both are
        // checked. Whole numbers of this size are exact in a float.
        QCOMPARE(layout.left(name.toStdString()), float(geometry.x()));
        QCOMPARE(layout.top(name.toStdString()), float(geometry.y()));
        QCOMPARE(item->geometry(), geometry);
        QCOMPARE(QString::fromLatin1(item->spec().itemText), text);
        QVERIFY(layout.isShown(name.toStdString()));
        QVERIFY(item->isVisible());
        // The kind decides the colour: light grey for a data field, red for the LEDs and gauges.
        const bool field = item->spec().kind == LcdField;
        QCOMPARE(item->colour(), field ? QColor(192, 192, 192) : QColor(255, 0, 0));
        QCOMPARE(item->cursor().shape(), Qt::CrossCursor);
        EditorWindow *editor = layout.existingEditor();
        // The cast gives both branches of the conditional the same pointer type.
        QCOMPARE(item->parentWidget(),
                 onWindow ? editor->client() : static_cast<QWidget *>(editor->picture()));
    }

    void theFieldsShowTheirCaptionsInsideAGreyBorderedBox()
    {
        ProgramFixture program;
        LayoutItem *lapdata = program.main()->layout().item("lapdata");
        const QImage seen = lapdata->grab().toImage();
        // The field is 73 x 15, so (0, 0) and (72, 14) are opposite corners of its border.
        QCOMPARE(QColor(seen.pixel(0, 0)), QColor(Qt::black));
        QCOMPARE(QColor(seen.pixel(72, 14)), QColor(Qt::black));
        QCOMPARE(QColor(seen.pixel(4, 7)), QColor(192, 192, 192)); // left of the caption at x 8
        // Counts dark pixels along y 7, the middle row of the field. The range x 9 to 71 leaves
        // out the border at 72, and the limit of 170 lies well below the grey of 192.
        int darker = 0;
        for (int x = 9; x < 72; ++x)
            darker += QColor(seen.pixel(x, 7)).lightness() < 170;
        QVERIFY2(darker > 3, "the caption is drawn");
    }

    void everyCaptionIsDrawnWithGlyphsOfItsFont_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // The width and height may exceed the field; the test cuts them to its inner area.
        QTest::addColumn<QRect>("place"); // from the field's inner top-left corner
        // The caption ends in a degree sign, which is not ASCII, hence the escape.
        QTest::newRow("car") << "car" << QStringLiteral("Car \u00b0") << QRect(0, 0, 25, 17);
        QTest::newRow("lapdata") << "lapdata" << "Current lap" << QRect(8, 0, 73, 17);
        QTest::newRow("pos") << "pos" << "Pos" << QRect(0, 0, 25, 17);
        QTest::newRow("fuel") << "fuel" << "Fuel" << QRect(0, 0, 25, 17);
        QTest::newRow("run") << "run" << "Run." << QRect(0, 0, 25, 17);
        QTest::newRow("speed") << "speed" << "Speed" << QRect(0, 0, 25, 17);
    }

    // What the top-level window shows where a caption stands is the caption's text drawn with
    // the field's font in the greyed colour, every character comes from a font that has it (not
    // a missing-glyph box, which draws dark pixels too), and each character wholly inside the
    // field leaves ink.
    void everyCaptionIsDrawnWithGlyphsOfItsFont()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, place);

        ProgramFixture program;
        LayoutItem *field = program.main()->layout().item(name.toStdString());
        const QFont font = field->font();
        const QFontMetrics metrics(font);
        // Goes by whole code points, not UTF-16 units, so a character made of two units would be
        // looked up as one.
        for (char32_t character : caption.toUcs4()) {
            QVERIFY2(metrics.inFontUcs4(character),
                     qPrintable(QStringLiteral("no glyph for U+%1").arg(uint(character), 4, 16, QLatin1Char('0'))));
        }

        // Inside the one-pixel border, cut off at the field's inner edge.
        const QRect inner = field->rect().adjusted(1, 1, -1, -1);
        // For lapdata, 73 x 15, the inner area is 71 x 13 from (1, 1). The caption's place moves
        // to (9, 1) and is cut at x 71, which leaves 63 x 13.
        const QRect shown = place.translated(inner.topLeft()).intersected(inner);
        // Grabbing the top-level window instead of the field also catches anything that another
        // widget paints over the caption.
        QWidget *top = field->window();
        const QRect onTop(field->mapTo(top, shown.topLeft()), shown.size());
        // QImage::copy() fills whatever lies outside the image with zeros, so an area beyond the
        // window would compare as black.
        QVERIFY(top->rect().contains(onTop));
        // QImage counts a different format as a difference, so both images are brought to RGB32.
        const QImage seen = top->grab().toImage().copy(onTop).convertToFormat(QImage::Format_RGB32);

        const QColor fieldGrey(192, 192, 192);
        QImage drawn(shown.size(), QImage::Format_RGB32);
        drawn.fill(fieldGrey);
        QPainter painter(&drawn);
        painter.setFont(font);
        painter.setPen(QColor(128, 128, 128));
        // drawText() takes the baseline, so the font's ascent puts the top of the text at y 0.
        // Text too long for the image is cut at its edge, as it is in the field.
        painter.drawText(QPointF(0, metrics.ascent()), caption);
        painter.end();
        QCOMPARE(seen, drawn);

        int checked = 0;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            // The span of a character is the difference between the advances of the text up to it
            // and the text including it. The next prefix ends where the following character
            // begins, so the spans join up.
            const int from = metrics.horizontalAdvance(caption.left(i));
            const int to = metrics.horizontalAdvance(caption.left(i + 1));
            // Spaces leave no ink, and a character cut by the field's edge might show too little
            // of itself to judge.
            if (caption.at(i).isSpace() || to > shown.width())
                continue;
            // The caption's grey is 128 and the ground 192, so a limit of 184 also counts the pale
            // edge pixels of smoothed glyphs.
            int ink = 0;
            for (int y = 0; y < seen.height(); ++y)
                for (int x = from; x < to; ++x)
                    ink += QColor(seen.pixel(x, y)).lightness() < 184; // clearly off the grey 192
            QVERIFY2(ink > 0, qPrintable(caption.mid(i, 1)));
            ++checked;
        }
        // Without this the loop could skip every character and still pass.
        QVERIFY(checked >= 2);
    }

    void theItemsOnTheWindowAreDrawnOverThePicture()
    {
        ProgramFixture program;
        EditorWindow *editor = program.main()->layout().editor();
        // childAt() returns the topmost visible child at a point. (370, 282) lies inside war4,
        // which starts at (368, 280) and is 11 x 11; if the picture were on top, the picture would
        // come back instead.
        QCOMPARE(editor->client()->childAt(370, 282)->objectName(), QStringLiteral("war4"));
        QCOMPARE(editor->client()->childAt(470, 340)->objectName(), QStringLiteral("sugestgear"));
        // No item covers (20, 20), so the picture itself is found there.
        QCOMPARE(editor->client()->childAt(20, 20), static_cast<QWidget *>(editor->picture()));
        const QImage seen = editor->picture()->grab().toImage();
        QCOMPARE(seen.size(), QSize(640, 480));
    }
};

QTEST_MAIN(TestDefaultLayout)
#include "tst_defaultlayout.moc"
