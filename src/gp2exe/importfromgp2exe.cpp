/*
 * Describes the import window to TransferWindow and carries out its commands. An import reads the
 * whole group first, then applies the values that were read to the coordinate panel and the layout
 * items. DATA values pass through the panel as texts and are converted to positions, while LED
 * values are used as pixel positions directly.
 */
#include "gp2exe/importfromgp2exe.h"

#include "editor/layoutaccess.h"
#include "editor/workbench.h"
#include "formats/decimaltext.h"
#include "formats/gp2exeaccess.h"
#include "formats/itemtable.h"
#include "gp2exe/transferwindow.h"

#include <QLineEdit>

namespace lumadash {

namespace {

// "Import DATA" asks for this very window, which is open: it only comes to the front.
void askForImportWindow(Workbench &main, TransferWindow &) { openImportWindow(main); }
void importLeds(Workbench &main, TransferWindow &) { importLedsFromGp2Exe(main); }
void backToMenu(Workbench &, TransferWindow &window) { window.close(); }

// Below the client area, out of sight: only the keyboard focus reaches them.
constexpr TransferButton importButtons[] = {
    {"Command1", "Import DATA", {8, 160, 73, 25}, askForImportWindow},
    {"Command2", "Import LED", {96, 160, 73, 25}, importLeds},
    {"Command3", "Back to menu", {8, 184, 161, 25}, backToMenu},
};

constexpr const char *importTabOrder[] = {
    "Command1", "Command2", "Command3", "Command4", "Command5", "Frame1",
    "Check1", "Check2", "Check3", "Check4", "Check5"};

// The true lets "Select all" set both group boxes.
constexpr TransferUse importUse{
    "importmenu", "Import options", "Select item(s) to import", "DATA", "LEDS, Gauges .",
    "Import", importFromGp2Exe, {196, 156}, {345, 183}, true, importButtons, importTabOrder};

// The coordinate-panel rows of LCD data that have no layout item.
constexpr int rowsWithoutField[] = {3, 8, 9};

void setIfRead(QLineEdit *box, const std::optional<QString> &text)
{
    if (text)
        box->setText(*text);
}

} // namespace

void importDataGroup(Workbench &main)
{
    const std::optional<DataGroupRead> read = readDataGroup(main.gp2Path());
    if (!read)
        return;
    LayoutAccess &layout = main.layout();

    // Panel rows count from 1 and the read rows from 0, so row 3 takes rows[2].
    for (int row : rowsWithoutField) {
        setIfRead(main.xd(row), read->rows[row - 1].x);
        setIfRead(main.yd(row), read->rows[row - 1].y);
    }
    if (read->yLimit)
        main.y10()->setText(QString::number(*read->yLimit));

    for (std::string_view field : dataFieldOrder) {
        const int row = itemSpec(field).panelRow;
        const LcdRowTexts &texts = read->rows[row - 1];
        // Y and X are handled apart, so a field can move on one axis while the other keeps its old
        // value.
        if (texts.y) {
            main.yd(row)->setText(*texts.y);
            // The conversion depends on the row as well as the text. When it yields nothing, the
            // text is already in the box but the field does not move.
            if (const std::optional<float> top = importTop(row, *texts.y))
                layout.setTop(field, *top);
        }
        if (texts.x) {
            main.xd(row)->setText(*texts.x);
            if (const std::optional<float> left = importLeft(*texts.x))
                layout.setLeft(field, *left);
        }
    }
    // The rows end up showing the fields' pixel positions, not the file's numbers.
    for (std::string_view field : dataFieldOrder) {
        const int row = itemSpec(field).panelRow;
        const LcdRowTexts &texts = read->rows[row - 1];
        // The test is whether a text was read, not whether it could be converted. After a failed
        // conversion the row therefore drops the file's text and shows the position the field
        // already had.
        if (texts.x)
            main.xd(row)->setText(decimalText(layout.left(field)));
        if (texts.y)
            main.yd(row)->setText(decimalText(layout.top(field)));
    }
}

void importLedGroup(Workbench &main, std::span<const std::string_view> items)
{
    const std::optional<std::vector<LedRead>> read = readLedGroup(main.gp2Path(), items);
    if (!read)
        return;
    // readLedGroup returns one entry per item in the same order, which makes the shared index
    // valid.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (const std::optional<qint16> y = (*read)[i].y)
            main.layout().setTop(items[i], *y);
        if (const std::optional<qint16> x = (*read)[i].x)
            main.layout().setLeft(items[i], *x);
    }
}

void importFromGp2Exe(Workbench &main, TransferWindow &window)
{
    if (window.dataChosen())
        importDataGroup(main);
    if (window.ledsChosen())
        importLedGroup(main, ledTransferOrder);
    // Runs whatever the import achieved; the group functions return nothing that could be checked
    // here.
    window.close();
}

void importLedsFromGp2Exe(Workbench &main)
{
    // Taking the first entries of the span needs ledOnlyImportCount to be no larger than the
    // table.
    importLedGroup(main, std::span(ledTransferOrder).first(ledOnlyImportCount));
}

void openImportWindow(Workbench &main)
{
    TransferWindow::open(main, importUse);
}

} // namespace lumadash
