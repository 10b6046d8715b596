/*
 * Builds a fixed-size top-level window and turns Enter and Escape into button clicks. Buttons from
 * addButton() leave Enter unhandled, so the key reaches keyPressEvent(), which looks at the focus
 * and at the default and cancel buttons set at that moment.
 */
#include "ui/programwindow.h"

#include "ui/programfont.h"

#include <QIcon>
#include <QKeyEvent>
#include <QPushButton>

namespace lumadash {

ProgramWindow::ProgramWindow(const QString &caption, QSize clientSize, QPoint screenPlace,
                             QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(caption);
    setFont(programFont());
    setWindowIcon(QIcon(QStringLiteral(":/lumadash.png"))); // the icon's 32 x 32, rendered at build time
    // This places the client area; the window manager's frame lies outside it.
    setGeometry(QRect(screenPlace, clientSize));
    setFixedSize(clientSize);
}

QPushButton *ProgramWindow::addButton(QWidget *parent, const char *name, const QString &caption,
                                      QRect geometry)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // An auto-default button would click itself on Enter instead of passing the key on.
    button->setAutoDefault(false);
    button->setGeometry(geometry);
    return button;
}

void ProgramWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A disabled focused button is passed over, so Enter can still press the default button.
        if (auto *focused = qobject_cast<QPushButton *>(focusWidget()); focused && focused->isEnabled()) {
            focused->click();
            return;
        }
        if (m_defaultButton && m_defaultButton->isEnabled()) {
            m_defaultButton->click();
            return;
        }
        break;
    case Qt::Key_Escape:
        if (m_cancelButton && m_cancelButton->isEnabled()) {
            m_cancelButton->click();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

} // namespace lumadash
