/*
 * Drives the file browser's widgets with mouse and key events sent to their native windows, as the
 * window system would deliver them. List entries are found by their text in the model, then turned
 * into a point of the window to click. The checks here return from the helper alone, so a calling
 * test has to look for a failure itself if it must stop.
 */
#include "support/browseractions.h"

#include "browser/directorylist.h"
#include "browser/filelist.h"
#include "support/useractions.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <optional>

namespace lumadash::test {

namespace {

// The place in its window of the middle of the item that shows `text`, scrolled into view
// (only the part the view shows: a long name runs past its edge).
std::optional<QPoint> itemPlace(QAbstractItemView *view, const QString &text)
{
    const QAbstractItemModel *model = view->model();
    // The -1 asks for every match, and the recursive flag also reaches the children of tree
    // entries.
    const auto found = model->match(model->index(0, 0), Qt::DisplayRole, text, -1,
                                    Qt::MatchExactly | Qt::MatchRecursive);
    // A text that occurs twice is refused like a missing one, as the click could land on the wrong
    // entry.
    if (found.size() != 1)
        return std::nullopt;
    view->scrollTo(found.first());
    // For an item 300 px wide in a viewport 100 px wide, both starting at 0, the middle is x = 49
    // instead of 149, which would lie outside the view.
    const QRect shown = view->visualRect(found.first()).intersected(view->viewport()->rect());
    return inWindow(view->viewport(), shown.center());
}

} // namespace

void chooseDrive(QComboBox *drives, int index)
{
    QVERIFY(drives);
    QTest::mouseClick(drives->window()->windowHandle(), Qt::LeftButton, {},
                      inWindow(drives, drives->rect().center()));
    QAbstractItemView *popup = drives->view();
    // The popup is a window of its own, and the keys below go to it, so it must be on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(popup->window()));
    QWindow *popupWindow = popup->window()->windowHandle();
    // The sign gives the direction: from entry 1 to entry 3 is two presses of Down, from 2 to 0
    // two of Up.
    const int steps = index - drives->currentIndex();
    for (int i = 0; i < std::abs(steps); ++i)
        QTest::keyClick(popupWindow, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(popupWindow, Qt::Key_Return);
}

void openDirectory(DirectoryList *list, const QString &text)
{
    QVERIFY(list);
    const auto place = itemPlace(list, text);
    QVERIFY2(place, qPrintable(QStringLiteral("no directory %1").arg(text)));
    QTest::mouseDClick(list->window()->windowHandle(), Qt::LeftButton, {}, *place);
}

void pickFile(FileList *list, const QString &name)
{
    QVERIFY(list);
    const auto place = itemPlace(list, name);
    QVERIFY2(place, qPrintable(QStringLiteral("no file %1").arg(name)));
    QTest::mouseClick(list->window()->windowHandle(), Qt::LeftButton, {}, *place);
}

void typeInto(QWidget *edit, const QString &text)
{
    QVERIFY(edit);
    QTest::mouseClick(edit->window()->windowHandle(), Qt::LeftButton, {},
                      inWindow(edit, edit->rect().center()));
    // The click puts the cursor somewhere in the existing text, so End is needed before typing.
    QTest::keyClick(edit->window()->windowHandle(), Qt::Key_End);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, edit->window()->windowHandle(), Qt::Key_unknown,
                            QString(c), {});
}

} // namespace lumadash::test
