#include "gp2exe/restoregp2stockvalues.h"

#include "editor/workbench.h"
#include "formats/gp2exeaccess.h"
#include "formats/stockvalues.h"
#include "gp2exe/transferwindow.h"

namespace lumadash {

namespace {

constexpr const char *restoreTabOrder[] = {
    "Frame1", "Check5", "Check1", "Check2", "Check3", "Check4", "Command4", "Command5"};

// "Select all" is shown ticked but acts on nothing here.
constexpr TransferUse restoreUse{
    "restore", "Resore original value", "Select item(s) to restore", "DATA", "LED, Gauges ...",
    "Restore", restoreGp2StockValues, {194, 155}, {344, 182}, false, {}, restoreTabOrder};

} // namespace

void restoreGp2StockValues(Workbench &main, TransferWindow &window)
{
    const QString path = main.gp2Path();
    // A failed group is skipped silently: the restore reports nothing.
    if (window.dataChosen())
        static_cast<void>(writeDataGroup(path, stockDataBytes()));
    if (window.ledsChosen())
        static_cast<void>(writeLedGroup(path, stockLedGroupValues()));
    window.close();
}

void openRestoreWindow(Workbench &main)
{
    TransferWindow::open(main, restoreUse);
}

} // namespace lumadash
