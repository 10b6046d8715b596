/*
 * Writes the layout's field and LED positions into the GP2.EXE at the Workbench's path.
 * exportToGp2Exe, run from the window that openExportWindow opens, takes the chosen groups and
 * exports DATA first, then the LEDs. The DATA group goes by way of the coordinate panel, whose
 * texts are cut and turned into bytes, while the LED group is taken straight from the layout. Both
 * groups are checked as a whole before their write begins.
 */
#include "gp2exe/exporttogp2exe.h"

#include "editor/layoutpositions.h"
#include "editor/workbench.h"
#include "formats/gp2exeaccess.h"
#include "formats/itemtable.h"
#include "gp2exe/transferwindow.h"
#include "ui/messages.h"

#include <QLineEdit>
#include <QPointer>

namespace lumadash {

namespace {

constexpr const char *exportTabOrder[] = {
    "Command5", "Command4", "Frame1", "Check4", "Check3", "Check2", "Check1", "Check5"};

constexpr TransferUse exportUse{
    "exportmenu", "Export options", "Select item(s) to export", "DATA", "LED, Gauges ...",
    "Export", exportToGp2Exe, {196, 158}, {344, 182}, true, {}, exportTabOrder};

// One text serves every failure of the export.
const QString failureText = QStringLiteral(
        "You have include a value for a data (X or Y) < 100, please change it ! or your GP2 "
        "directory is not available, please configure it !");

// Writes each field's left and top into its coordinate-panel row, as a drag would.
void echoFields(Workbench &main)
{
    for (const ItemPosition &field : positionsOf(main.layout(), dataFieldOrder))
        main.echo(itemSpec(field.item).panelRow, field.left, field.top);
}

} // namespace

bool exportDataGroup(Workbench &main)
{
    // The bytes are formed from the panel's texts, not from the layout, so the rows must first
    // show the current positions.
    echoFields(main);

    DataGroupBytes bytes{};
    bool writable = true;
    for (std::size_t i = 0; i < dataFieldOrder.size(); ++i) {
        const int row = itemSpec(dataFieldOrder[i]).panelRow;
        const Gp2Coordinate x = exportX(main.xd(row)->text());
        main.xd(row)->setText(x.text);
        const Gp2Coordinate y = exportY(main.yd(row)->text());
        main.yd(row)->setText(y.text);

        const std::optional<Gp2Bytes> xBytes = gp2BytesOfText(x.text);
        const std::optional<Gp2Bytes> yBytes = gp2BytesOfText(y.text);
        // Both tests count: a left of 1000 is cut to "100", which has valid digits, and only its
        // number gives it away; the text test makes sure there are three digits to form bytes
        // from.
        if (!isWritable(x) || !isWritable(y) || !xBytes || !yBytes) {
            writable = false; // the other rows still get their working texts
            continue;
        }
        bytes[i] = {*xBytes, *yBytes};
    }
    if (!writable)
        return false;

    if (writeDataGroup(main.gp2Path(), bytes) != FileError::None)
        return false;
    // Replaces the cut texts with the full positions; after a failure the rows keep the cut ones.
    echoFields(main);
    return true;
}

bool exportLedGroup(Workbench &main)
{
    // Every value is formed and checked before the first is written: no half-patched table.
    const ItemPositions positions = positionsOf(main.layout(), ledTransferOrder);
    LedGroupValues values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // positions and values both follow ledTransferOrder, so index i means the same item in
        // each.
        const std::optional<qint16> y = ledValueOf(positions[i].top);
        const std::optional<qint16> x = ledValueOf(positions[i].left);
        if (!x || !y)
            return false;
        values[i] = {*x, *y};
    }
    return writeLedGroup(main.gp2Path(), values) == FileError::None;
}

void exportToGp2Exe(Workbench &main, TransferWindow &window)
{
    const bool data = window.dataChosen();
    const bool leds = window.ledsChosen();
    // The window may be destroyed while the message is up; the pointer then turns null, and window
    // must not be touched any more.
    const QPointer<TransferWindow> guard(&window);

    if (data) {
        if (!exportDataGroup(main)) {
            showMessage(&window, failureText);
            return;
        }
        showMessage(&window, QStringLiteral("Patch succefull"));
        if (!guard)
            return;
    }
    // A failure here does not undo a DATA group already written, and the window stays open.
    if (leds && !exportLedGroup(main)) {
        showMessage(&window, failureText);
        return;
    }
    window.close();
}

void openExportWindow(Workbench &main)
{
    TransferWindow::open(main, exportUse);
}

} // namespace lumadash
