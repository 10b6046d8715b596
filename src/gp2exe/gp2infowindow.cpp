/*
 * Builds a small window about the file at the GP2 path and fills it once, in the constructor. The
 * size comes from fileLength, and the same number picks the language text from a table of exact
 * lengths. Nothing refreshes the labels later.
 */
#include "gp2exe/gp2infowindow.h"

#include "editor/workbench.h"
#include "formats/binaryfile.h"
#include "gp2exe/configwindow.h"
#include "ui/windowopener.h"

#include <QGroupBox>
#include <QLabel>

namespace lumadash {

namespace {

QLabel *addLabel(QWidget *parent, const QString &text, QRect geometry, const char *name = nullptr)
{
    auto *label = new QLabel(text, parent);
    // Without this, QLabel guesses the format, and a path that happens to contain markup would be
    // drawn as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

QString gp2LanguageText(qint64 length)
{
    // Only an exact length matches: 5702937 gives the English text, 5702938 gives an empty one.
    for (const Gp2Language &language : gp2Languages) {
        if (language.length == length)
            return QString::fromLatin1(language.text);
    }
    return {};
}

Gp2InfoWindow::Gp2InfoWindow(Workbench &main)
    : ProgramWindow(QStringLiteral("GP2.EXE Info"), QSize(201, 154), QPoint(344, 182))
{
    auto *frame = new QGroupBox(QStringLiteral("Info"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(0, 0, 201, 121);

    addLabel(frame, QStringLiteral("Directory :"), {8, 16, 73, 17});
    addLabel(frame, QStringLiteral("Size :"), {8, 40, 73, 17});
    addLabel(frame, QStringLiteral("GP2 Version :"), {8, 72, 73, 17});
    addLabel(frame, QStringLiteral("GP2 Type :"), {8, 96, 73, 17});
    // The labels with a name are the ones filled below; they start empty and stay so when there is
    // nothing to show.
    QLabel *gp2dir = addLabel(frame, QString(), {88, 16, 105, 17}, "gp2dir");
    QLabel *taille = addLabel(frame, QString(), {88, 40, 73, 17}, "taille");
    addLabel(frame, QStringLiteral("OCT."), {168, 40, 29, 17});
    addLabel(frame, QStringLiteral("1.0 b"), {88, 72, 105, 17});
    QLabel *typev = addLabel(frame, QString(), {88, 96, 105, 17}, "typev");

    QPushButton *ok = addButton(this, "Command1", QStringLiteral("OK"), {8, 128, 81, 25});
    QPushButton *configuration = addButton(this, "Command2", QStringLiteral("Configuration"),
                                           {120, 128, 73, 25});
    setTabOrder(ok, configuration);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    // The lambda holds a reference to the workbench, which must therefore outlive this window.
    connect(configuration, &QPushButton::clicked, this, [&main] { openConfigWindow(main); });

    // Measured once, now: the window shows the state of its opening.
    const QString path = main.gp2Path();
    gp2dir->setText(path);
    // The label is 105 pixels wide and cuts off a long path; the tooltip gives it whole.
    gp2dir->setToolTip(path);
    // A missing file or a directory has no length, so both labels stay empty. A file of unlisted
    // length shows its size with an empty type.
    if (const auto length = fileLength(path)) {
        taille->setText(QString::number(*length));
        typev->setText(gp2LanguageText(*length));
    }
}

void openGp2InfoWindow(Workbench &main)
{
    main.windows().open<Gp2InfoWindow>(QStringLiteral("gpinfo"),
                                       [&main] { return new Gp2InfoWindow(main); });
}

} // namespace lumadash
