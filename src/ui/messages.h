#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace lumadash {

inline const QString programTitle = QStringLiteral("Lumadash");

// A message box modal to the whole program, with one OK button; returns once it is dismissed.
void showMessage(QWidget *parent, const QString &text, const QString &title = programTitle,
                 QMessageBox::Icon icon = QMessageBox::NoIcon);

// A Yes/No question modal to the whole program, Yes the default; true for Yes.
bool askYesNo(QWidget *parent, const QString &text, const QString &title,
              QMessageBox::Icon icon = QMessageBox::Question);

} // namespace lumadash
