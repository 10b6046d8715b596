#pragma once

#include <QWidget>

#include <array>

class QLineEdit;

namespace lumadash {

// `picdata`, the main window's left panel: the selected-item box `selitem`, the Y-limit box `y10`
// and the coordinate panel, nine rows of X and Y boxes `xd1`..`xd9`, `yd1`..`yd9`. The boxes hold
// texts only; the layout lives in the items.
class LeftPanel : public QWidget
{
    Q_OBJECT

public:
    explicit LeftPanel(QWidget *parent);

    static constexpr int rowCount = 9;
    static constexpr int panelWidth = 169;

    QLineEdit *selitem() const { return m_selitem; }
    QLineEdit *y10() const { return m_y10; }
    QLineEdit *xd(int row) const { return m_xd.at(row - 1); } // row 1..9
    QLineEdit *yd(int row) const { return m_yd.at(row - 1); }

    // Writes the decimal texts of an LCD data field's left and top into its row.
    void echo(int row, float left, float top);
    // Sets a box's text, leaving the box alone when it already holds it.
    static void setBoxText(QLineEdit *box, const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_selitem = nullptr;
    QLineEdit *m_y10 = nullptr;
    std::array<QLineEdit *, rowCount> m_xd{};
    std::array<QLineEdit *, rowCount> m_yd{};
};

} // namespace lumadash
