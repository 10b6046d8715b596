/*
 * Checks the drawing surface of CockpitPicture: its default content, drawing, clearing and
 * resizing. The tests change the picture through surface(), setPictureSize() and clearDrawing(),
 * then compare the stored surface, the pixels the widget shows, or both with an image painted
 * separately from defaultPicture(). Comparing both matters because a correct surface does not
 * prove that the widget was repainted.
 */
#include "app/mainwindow.h"
#include "editor/cockpitpicture.h"
#include "editor/editorwindow.h"
#include "editor/layoutaccess.h"
#include "support/childrerun.h"
#include "support/picturecompare.h"
#include "support/programfixture.h"

#include <QPainter>
#include <QTest>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// The default picture with a 30 x 20 blue block drawn at (10, 10).
QImage withBlock(QImage image)
{
    // The temporary painter ends with this statement, so the drawing is finished before the image
    // is returned. The image came in by value, so the caller's picture is unchanged.
    QPainter(&image).fillRect(10, 10, 30, 20, Qt::blue);
    return image;
}

void drawBlock(CockpitPicture *picture)
{
    // Painting into the image does not tell the widget that anything changed; without the update()
    // that follows, the screen could keep the old pixels.
    QPainter(&picture->surface()).fillRect(10, 10, 30, 20, Qt::blue);
    picture->update();
}

} // namespace

class TestCockpitPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void itShowsTheDefaultPictureAtFirst()
    {
        ProgramFixture program;
        CockpitPicture *picture = program.main()->layout().editor()->picture();
        QCOMPARE(picture->size(), QSize(640, 480));
        QCOMPARE(picture->surface(), CockpitPicture::defaultPicture());
        const QString difference = differenceOutsideItems(picture, shownPixels(picture),
                                                          CockpitPicture::defaultPicture());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void whatIsDrawnStaysWhenTheWindowIsPaintedAgain()
    {
        ProgramFixture program;
        EditorWindow *editor = program.main()->layout().editor();
        CockpitPicture *picture = editor->picture();
        drawBlock(picture);
        const QImage expected = withBlock(CockpitPicture::defaultPicture());
        // Checked before hiding too, so that a failure further down can only come from hiding and
        // showing again.
        QVERIFY(differenceOutsideItems(picture, shownPixels(picture), expected).isEmpty());

        // Hidden and shown again, as when another window covered it.
        editor->hide();
        editor->show();
        // Showing takes effect through the event loop, so the pixels are compared only once the
        // window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(program.main()));
        const QString difference = differenceOutsideItems(picture, shownPixels(picture), expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void clearingLeavesTheBackgroundAndTheDefaultPicture()
    {
        ProgramFixture program;
        CockpitPicture *picture = program.main()->layout().editor()->picture();
        // Larger than the 640 x 480 default picture, so that there is an area which only the
        // background colour fills.
        picture->setPictureSize(700, 500);
        drawBlock(picture);
        // This patch covers x 650 to 659 and y 490 to 499, wholly outside the default picture:
        // clearing must refill the background there, not just draw the default picture again.
        QPainter(&picture->surface()).fillRect(650, 490, 10, 10, Qt::green);
        picture->clearDrawing();

        QImage expected(700, 500, QImage::Format_RGB32);
        expected.fill(CockpitPicture::backgroundColour);
        QPainter(&expected).drawImage(0, 0, CockpitPicture::defaultPicture());
        QCOMPARE(picture->surface(), expected);
        const QString difference = differenceOutsideItems(picture, shownPixels(picture), expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void resizingKeepsWhatStillFits()
    {
        ProgramFixture program;
        CockpitPicture *picture = program.main()->layout().editor()->picture();
        drawBlock(picture);
        // The block spans x 10 to 39 and y 10 to 29. Cut to 20 x 15, only x 10 to 19 and y 10 to
        // 14 remain, the 10 x 5 piece expected after growing.
        picture->setPictureSize(20, 15);
        QCOMPARE(picture->size(), QSize(20, 15));
        QCOMPARE(picture->surface(), withBlock(CockpitPicture::defaultPicture()).copy(0, 0, 20, 15));

        // Grown again: the part cut off is gone, the new part shows the background colour beyond
        // the default picture.
        picture->setPictureSize(800, 600);
        QImage expected(800, 600, QImage::Format_RGB32);
        expected.fill(CockpitPicture::backgroundColour);
        {
            // The inner scope ends the painter before the image is compared.
            QPainter painter(&expected);
            painter.drawImage(0, 0, CockpitPicture::defaultPicture());
            painter.fillRect(10, 10, 10, 5, Qt::blue);
        }
        QCOMPARE(picture->size(), QSize(800, 600));
        QCOMPARE(picture->surface(), expected);
    }

    // Run in a child process where no thread can start once the address space is limited, and
    // before anything of the program runs: the default picture made there, and the picture box
    // painted with opaque boxes over it as the items lie, must not wait on Qt's thread pool.
    void itIsShownWhereNoThreadCanStart()
    {
        if (!runsInThreadlessChild())
            return;
        QVERIFY(limitAddressSpace(300));
        QVERIFY(!threadCanStart());
        CockpitPicture picture(nullptr);
        for (const QRect &place : {QRect(256, 280, 9, 9), QRect(300, 100, 40, 12), QRect(0, 470, 640, 5)}) {
            // Created before show(), so the box appears together with its parent, which also owns
            // and deletes it.
            auto *box = new QWidget(&picture);
            box->setGeometry(place);
            // Without a filled background the box would let the picture show through and would not
            // be opaque.
            box->setAutoFillBackground(true);
        }
        picture.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picture));
        const QString difference = differenceOutsideItems(&picture, shownPixels(&picture),
                                                          CockpitPicture::defaultPicture());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void aNegativeSizeIsNoSize()
    {
        ProgramFixture program;
        CockpitPicture *picture = program.main()->layout().editor()->picture();
        // Only the negative side becomes 0; the height of 30 is kept as given.
        picture->setPictureSize(-5, 30);
        QCOMPARE(picture->size(), QSize(0, 30));
    }
};

QTEST_MAIN(TestCockpitPicture)
#include "tst_cockpitpicture.moc"
