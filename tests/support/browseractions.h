#pragma once

#include <QString>

class QComboBox;
class QWidget;

namespace lumadash {
class DirectoryList;
class FileList;
}

namespace lumadash::test {

// What a user does with the file browser, sent to the top-level windows.

// Opens the drive list's popup with a click and picks the entry with the keyboard.
void chooseDrive(QComboBox *drives, int index);
// Double-clicks the entry of the directory list whose text is `text` (the root shows its path).
void openDirectory(DirectoryList *list, const QString &text);
// Clicks the file of that name in the file list.
void pickFile(FileList *list, const QString &name);
// Clicks into a line edit and types `text` at its end.
void typeInto(QWidget *edit, const QString &text);

} // namespace lumadash::test
