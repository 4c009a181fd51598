/*
 * Builds the error window from a set of ready-made texts: two message labels, a status bar with
 * three panels, an OK button and a menu with actions for ending the program or seeing the log. All
 * the work is done in the constructor; the menu actions pass on to the functions from
 * erroractions.
 */
#include "errorform.h"

#include "core/erroractions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace tav {

TErrorForm::TErrorForm(const ErrorWindowTexts& texts, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TErrorForm"));
    setWindowTitle(QStringLiteral("FEIL"));

    auto* menuBar = new QMenuBar(this);
    QMenu* menu = menuBar->addMenu(QStringLiteral("&Handling"));
    menu->setObjectName(QStringLiteral("Handling"));
    QAction* quit = menu->addAction(QStringLiteral("Avslutt program"));
    quit->setObjectName(QStringLiteral("AvsluttProgram"));
    QAction* abort = menu->addAction(QStringLiteral("Avbryt program"));
    abort->setObjectName(QStringLiteral("AvbrytProgram"));
    menu->addSeparator();
    QAction* showLog = menu->addAction(QStringLiteral("Vis loggfil"));
    showLog->setObjectName(QStringLiteral("VisLoggfil"));
    // accept() follows quitProgram() so that the dialog closes as well and its modal loop ends.
    connect(quit, &QAction::triggered, this, [this] {
        quitProgram();
        accept();
    });
    connect(abort, &QAction::triggered, this, [] { abortProgram(); });
    connect(showLog, &QAction::triggered, this, [] { showLogFile(); });

    auto* label1 = new QLabel(texts.label1, this);
    label1->setObjectName(QStringLiteral("Label1"));
    auto* label2 = new QLabel(texts.label2, this);
    label2->setObjectName(QStringLiteral("Label2"));
    // Long messages wrap instead of widening the window, and the text can be marked with the mouse
    // for copying.
    for (QLabel* l : {label1, label2}) {
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    auto* ok = new QPushButton(QStringLiteral("O&k"), this);
    ok->setObjectName(QStringLiteral("OkKnapp"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    status->addWidget(panel(QStringLiteral("Panel0"), texts.panel0, 75, Qt::AlignCenter));
    status->addWidget(panel(QStringLiteral("Panel1"), texts.panel1, 50, Qt::AlignRight | Qt::AlignVCenter));
    QLabel* last = panel(QStringLiteral("Panel2"), texts.panel2, 50, Qt::AlignLeft | Qt::AlignVCenter);
    // panel() fixes the width, which sets both minimum and maximum to 50. Lifting the maximum lets
    // the stretch factor below widen this panel, while 50 remains its minimum.
    last->setMaximumWidth(QWIDGETSIZE_MAX); // the last panel takes the rest of the bar
    status->addWidget(last, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    // A QDialog has no menu bar area of its own, so the layout places the bar at the top, outside
    // its margins.
    layout->setMenuBar(menuBar);
    layout->addWidget(label1);
    layout->addWidget(label2);
    layout->addLayout(buttons);
    layout->addWidget(status);
    setMinimumWidth(360);
}

// Makes a sunken label of fixed width for the status bar. The window is its parent at first;
// addWidget() then moves it to the bar.
QLabel* TErrorForm::panel(const QString& name, const QString& text, int width, Qt::Alignment align)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setAlignment(align);
    label->setFixedWidth(width);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

} // namespace tav
