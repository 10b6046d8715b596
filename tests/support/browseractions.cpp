#include "support/browseractions.h"

#include "common/directorylist.h"
#include "common/filelist.h"
#include "support/useractions.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

namespace lumadash::test {

namespace {

// The middle of the part of an item that the view shows (a long name runs past its edge).
QPoint centreInWindow(QAbstractItemView *view, QRect itemRect)
{
    return inWindow(view->viewport(), itemRect.intersected(view->viewport()->rect()).center());
}

} // namespace

void chooseDrive(QComboBox *drives, int index)
{
    QVERIFY(drives);
    QTest::mouseClick(drives->window()->windowHandle(), Qt::LeftButton, {},
                      inWindow(drives, drives->rect().center()));
    QAbstractItemView *popup = drives->view();
    QVERIFY(QTest::qWaitForWindowExposed(popup->window()));
    QWindow *popupWindow = popup->window()->windowHandle();
    const int steps = index - drives->currentIndex();
    for (int i = 0; i < std::abs(steps); ++i)
        QTest::keyClick(popupWindow, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(popupWindow, Qt::Key_Return);
}

void openDirectory(DirectoryList *list, const QString &text)
{
    QVERIFY(list);
    const auto found = list->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY2(found.size() == 1, qPrintable(QStringLiteral("no directory %1").arg(text)));
    list->scrollToItem(found.first());
    const QPoint place = centreInWindow(list, list->visualItemRect(found.first()));
    QTest::mouseDClick(list->window()->windowHandle(), Qt::LeftButton, {}, place);
}

void pickFile(FileList *list, const QString &name)
{
    QVERIFY(list);
    const auto found = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(QStringLiteral("no file %1").arg(name)));
    list->scrollToItem(found.first());
    const QPoint place = centreInWindow(list, list->visualItemRect(found.first()));
    QTest::mouseClick(list->window()->windowHandle(), Qt::LeftButton, {}, place);
}

void typeInto(QWidget *edit, const QString &text)
{
    QVERIFY(edit);
    QTest::mouseClick(edit->window()->windowHandle(), Qt::LeftButton, {},
                      inWindow(edit, edit->rect().center()));
    QTest::keyClick(edit->window()->windowHandle(), Qt::Key_End);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, edit->window()->windowHandle(), Qt::Key_unknown,
                            QString(c), {});
}

} // namespace lumadash::test
