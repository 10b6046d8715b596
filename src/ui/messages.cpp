/*
 * Builds each box on the stack and runs it in a nested event loop, so the caller continues only
 * after the user has answered.
 */
#include "ui/messages.h"

namespace lumadash {

void showMessage(QWidget *parent, const QString &text, const QString &title,
                 QMessageBox::Icon icon)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

bool askYesNo(QWidget *parent, const QString &text, const QString &title,
              QMessageBox::Icon icon)
{
    QMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    box.setWindowModality(Qt::ApplicationModal);
    // Escape chooses No, the only button of that role, and so gives false.
    return box.exec() == QMessageBox::Yes;
}

} // namespace lumadash
