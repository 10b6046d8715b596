#pragma once

#include <QObject>

namespace lumadash::test {

// Watches every test binary for message boxes that no test expects. Each test binary starts one
// when its application is created (the guard's object is linked into every test executable), so
// a new test needs nothing to be covered. A modal QMessageBox shown while no MessageBoxAnswerer
// exists fails the running test function, naming the box's title and text, and is closed at once
// (by its escape button, else its first one), so the test goes on instead of waiting for the
// watchdog. A test says that it expects boxes by keeping a MessageBoxAnswerer while they open.
class MessageBoxGuard : public QObject
{
public:
    explicit MessageBoxGuard(QObject *parent = nullptr);

    // Kept by each MessageBoxAnswerer while it lives: boxes are expected meanwhile.
    static void answererStarts();
    static void answererEnds();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace lumadash::test
