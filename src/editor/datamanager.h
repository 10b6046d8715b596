#pragma once

#include "ui/programwindow.h"

#include <QPointer>

#include <array>

class QCheckBox;

namespace lumadash {

class LayoutAccess;
class Workbench;

// `manager`, the data manager: one check box for each LCD datum of the coordinate panel. Six of
// them show or hide an LCD data field; "Select all" sets the nine boxes at once. Nothing is
// applied before "OK"; "Cancel" and the close box apply nothing.
class DataManager : public ProgramWindow
{
    Q_OBJECT

public:
    explicit DataManager(LayoutAccess &layout);

    static constexpr int boxCount = 10;

    // Fills the six item boxes from the fields' shown flags (creating the editor window when
    // none exists); the other four boxes stay clear.
    void loadDataManager();
    // Shows or hides the six fields from their boxes, then closes the window.
    void applyDataManager();

    QCheckBox *box(int number) const { return m_boxes.at(number - 1); } // Check1..Check10

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void selectAll(bool ticked);

    QPointer<LayoutAccess> m_layout;
    std::array<QCheckBox *, boxCount> m_boxes{};
};

// Opens `manager` through the window-opening rule.
void openDataManager(Workbench &main);

} // namespace lumadash
