/*
 * Builds the start-up window and holds the functions that open it and the main window. The
 * constructor lays out the banner, the notes and the buttons at fixed pixel places, then connects
 * the buttons. Agreeing leads through agree() to the main window, Quit ends the whole application,
 * and the other two buttons open information windows. Both open functions pass a WindowOpener a
 * key and a factory, and the same opener is handed on to the windows they create.
 */
#include "app/initwindow.h"

#include "app/aboutwindow.h"
#include "app/creditswindow.h"
#include "app/mainwindow.h"
#include "ui/windowopener.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

namespace lumadash {

namespace {

// The literals join into one string. Only the blank lines between paragraphs are written as
// breaks; the notes box wraps the long lines to its own width.
const char *const notesText =
        "Lumadash moves the LCD data, the LEDs and the gauges of the cockpit display of GP2.\n\n"
        "Lumadash writes into GP2.EXE, the game's program file. Keep a copy of GP2.EXE before you "
        "export a layout: use it at your own risk. The Lumadash team gives no warranty of any "
        "kind and is not responsible for any damage to your game or your computer.\n\n"
        "GP2 is a game of its publisher; Lumadash is not made or supported by the publisher.\n\n"
        "How to use it: drag the markers over the cockpit picture, then use File > "
        "\"Export to GP2.exe ...\" to patch your game. \"Restore original GP2 Display\" puts the "
        "game's own layout back. Set the directory of your game first with Window > "
        "\"Program configuration\".";

} // namespace

InitWindow::InitWindow(WindowOpener &windows)
    : ProgramWindow(QStringLiteral("Lumadash by the Lumadash team"), {473, 322}, {204, 145})
    , m_windows(windows)
{
    auto *bannerBox = new QLabel(this);
    bannerBox->setObjectName(QStringLiteral("banner"));
    // The frame takes one pixel on each side, which leaves 466 x 102 for the 464 x 100 picture, so
    // it is shown unscaled with a pixel to spare all round.
    bannerBox->setGeometry(0, 0, 468, 104);
    bannerBox->setFrameStyle(QFrame::Box | QFrame::Plain);
    bannerBox->setAlignment(Qt::AlignCenter);
    bannerBox->setPixmap(QPixmap(QStringLiteral(":/initbanner.bmp"))); // rendered at build time, 464 x 100

    auto *version = new QLineEdit(QStringLiteral("Current version : 0.95"), this);
    version->setObjectName(QStringLiteral("version"));
    version->setGeometry(232, 104, 121, 19);
    version->setReadOnly(true);
    // Read-only alone would still let the box take focus and have its text selected; disabling it
    // prevents both.
    version->setEnabled(false);

    auto *please = new QLabel(QStringLiteral("Please, Read this at first :"), this);
    please->move(0, 112);

    auto *notes = new QPlainTextEdit(QString::fromUtf8(notesText), this);
    notes->setObjectName(QStringLiteral("notes"));
    notes->setGeometry(0, 128, 353, 145);
    notes->setReadOnly(true);
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *frame = new QGroupBox(this);
    frame->setGeometry(360, 112, 105, 161);
    QPushButton *agreeButton = addButton(frame, "Command1", QStringLiteral("I Agree"), {8, 16, 89, 25});
    QPushButton *quitButton = addButton(frame, "Command2", QStringLiteral("Quit"), {8, 48, 89, 25});
    QPushButton *aboutButton = addButton(frame, "Command3", QStringLiteral("About"), {8, 96, 89, 25});
    QPushButton *creditsButton = addButton(frame, "Command4", QStringLiteral("Credits"), {8, 128, 89, 25});
    setDefaultButton(agreeButton);

    auto *notice = new QLabel(QStringLiteral("(c) the Lumadash team"), this);
    notice->move(0, 280);

    auto *check = new QCheckBox(QStringLiteral("Don't show this message next time"), this);
    check->setObjectName(QStringLiteral("Check1"));
    check->setGeometry(280, 280, 185, 17);

    auto *site = new QLabel(QStringLiteral("VISIT THE OFFICIAL WEBSITE : https://lumadash.example.org"), this);
    site->setTextInteractionFlags(Qt::NoTextInteraction);
    site->move(0, 304);

    connect(agreeButton, &QPushButton::clicked, this, [this] { agree(); });
    // Closing comes first, so that the windows get their close events before the event loop is
    // told to end.
    connect(quitButton, &QPushButton::clicked, this, [] { QApplication::closeAllWindows(); QApplication::quit(); });
    connect(aboutButton, &QPushButton::clicked, this, [this] { openAboutWindow(m_windows); });
    connect(creditsButton, &QPushButton::clicked, this, [this] { openCreditsWindow(m_windows); });

    // Starts the keyboard on the button rather than in the notes box, which was created earlier
    // and can take focus too.
    agreeButton->setFocus();
}

// The main window is opened before this one closes, because Qt by default ends the program when
// the last visible window is closed.
MainWindow *InitWindow::agree()
{
    MainWindow *main = openMainWindow(m_windows);
    close();
    return main;
}

InitWindow *openInitWindow(WindowOpener &windows)
{
    return windows.open<InitWindow>(QStringLiteral("init"), [&] { return new InitWindow(windows); });
}

MainWindow *openMainWindow(WindowOpener &windows)
{
    return windows.open<MainWindow>(QStringLiteral("main"), [&] { return new MainWindow(windows); });
}

} // namespace lumadash
