// The GP2 path label on the toolbar: the whole path is what the operations read and what the
// tool tip shows; what is drawn is the end of the path, left of the "Change" button.
#include "app/gp2pathlabel.h"
#include "app/mainwindow.h"
#include "app/toolbarstrip.h"
#include "support/programfixture.h"

#include <QHelpEvent>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

using namespace lumadash;
using namespace lumadash::test;

namespace {

constexpr QChar ellipsis(0x2026);

// The pixels of `image` that differ from its top-left pixel, the background: where text is drawn.
QImage ink(const QImage &image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const QRgb background = pixels.pixel(0, 0);
    QImage mask(pixels.size(), QImage::Format_Mono);
    mask.fill(0);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            if (pixels.pixel(x, y) != background)
                mask.setPixel(x, y, 1);
        }
    }
    return mask;
}

bool anyInk(const QImage &mask, int fromX)
{
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = fromX; x < mask.width(); ++x) {
            if (mask.pixelIndex(x, y))
                return true;
        }
    }
    return false;
}

// The end of `path` that fits `width` after an ellipsis, or the whole path where it fits.
QString expectedShown(const QString &path, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    QString shown = QString(ellipsis);
    for (qsizetype length = 1; length <= path.size(); ++length) {
        const QString candidate = ellipsis + path.right(length);
        if (metrics.horizontalAdvance(candidate) > width)
            break;
        shown = candidate;
    }
    return shown;
}

} // namespace

class Gp2PathLabelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theFileNameStaysInSight_data();
    void theFileNameStaysInSight();
    void theToolTipShowsTheWholePath();
};

void Gp2PathLabelTest::theFileNameStaysInSight_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("whole");

    QTest::newRow("default") << QStringLiteral("c:\\gp2\\gp2.exe") << true;
    QTest::newRow("home") << QStringLiteral("/home/player/games/gp2/Gp2.exe") << true;
    QTest::newRow("longer") << QStringLiteral("/home/player/games/grandprix/gp2/Gp2.exe") << false;
    QTest::newRow("deep") << QStringLiteral("/media/player/GAMES DISK/Grand Prix 2/gp2/GP2.EXE") << false;
}

void Gp2PathLabelTest::theFileNameStaysInSight()
{
    QFETCH(QString, path);
    QFETCH(bool, whole);
    ProgramFixture program;
    MainWindow *main = program.main();
    main->setGp2Path(path);
    Gp2PathLabel *label = main->toolbar().gp2dir();
    const QPushButton *change = main->toolbar().changeButton();

    // Every operation reads the whole path.
    QCOMPARE(main->gp2Path(), path);
    QCOMPARE(label->text(), path);

    // The part of the label in sight is the part left of "Change".
    const int inSight = change->x() - label->x();
    QCOMPARE(inSight, 136);
    const QString shown = expectedShown(path, label->fontMetrics(), inSight);
    QCOMPARE(label->displayedText(), shown);
    QCOMPARE(shown == path, whole);
    if (!whole) {
        QVERIFY(shown.startsWith(ellipsis));
        QVERIFY(shown.endsWith(path.section(QLatin1Char('/'), -1)));
    }

    // Nothing is drawn under the button ...
    const QImage drawn = ink(label->grab().toImage());
    QVERIFY(anyInk(drawn, 0));
    QVERIFY(!anyInk(drawn, inSight));

    // ... and the window shows the expected text where the label is in sight.
    const QRect inSightRect(label->mapTo(main, QPoint(0, 0)), QSize(inSight, label->height()));
    const QImage onScreen = ink(main->grab(inSightRect).toImage());
    QLabel reference(shown);
    reference.setTextFormat(Qt::PlainText);
    reference.setFont(label->font());
    reference.setAlignment(label->alignment());
    reference.resize(inSightRect.size());
    QCOMPARE(onScreen, ink(reference.grab().toImage()));
}

void Gp2PathLabelTest::theToolTipShowsTheWholePath()
{
    ProgramFixture program;
    const QString path = QStringLiteral("/home/player/games/grandprix/gp2/Gp2.exe");
    program.main()->setGp2Path(path);
    Gp2PathLabel *label = program.main()->toolbar().gp2dir();

    const QPoint over(10, label->height() / 2);
    QHelpEvent help(QEvent::ToolTip, over, label->mapToGlobal(over));
    QCoreApplication::sendEvent(label, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), path);
    QToolTip::hideText();
}

QTEST_MAIN(Gp2PathLabelTest)
#include "tst_gp2pathlabel.moc"
