#pragma once

#include <QPointer>
#include <QPushButton>
#include <QWidget>



namespace lumadash {

// A top-level window of the program with a fixed border, a close box and no minimise or maximise
// button. Its client area has a fixed size and opens at a fixed place of the screen.
// Keyboard: Enter presses the focused button, else the default button where there is one;
// Escape presses the cancel button where there is one, and does nothing otherwise.
class ProgramWindow : public QWidget
{
    Q_OBJECT

public:
    ProgramWindow(const QString &caption, QSize clientSize, QPoint screenPlace,
                  QWidget *parent = nullptr);

    void setDefaultButton(QPushButton *button) { m_defaultButton = button; }
    void setCancelButton(QPushButton *button) { m_cancelButton = button; }
    QPushButton *defaultButton() const { return m_defaultButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    // Creates a button child with a control name, caption and geometry.
    QPushButton *addButton(QWidget *parent, const char *name, const QString &caption, QRect geometry);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<QPushButton> m_defaultButton;
    QPointer<QPushButton> m_cancelButton;
};

} // namespace lumadash
