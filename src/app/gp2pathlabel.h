#pragma once

#include <QLabel>

namespace lumadash {

// The GP2 path label `gp2dir`. Its text is the whole GP2 path, as every operation reads it; what
// it draws is that path elided at its start within the part of the label in sight, so the file
// name stays visible. Its tool tip shows the whole path.
class Gp2PathLabel : public QLabel
{
    Q_OBJECT

public:
    explicit Gp2PathLabel(const QString &path, QWidget *parent);

    // The width from the label's left edge that is not covered by the controls beside it.
    void setShownWidth(int width);
    int shownWidth() const;

    // The text as drawn: the path, or its end after an ellipsis when it is wider than the part
    // in sight.
    QString displayedText() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_shownWidth = -1; // -1: the whole label
};

} // namespace lumadash
