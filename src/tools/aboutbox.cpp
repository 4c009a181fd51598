/*
 * Builds a dialog with a column of labels above a button row. OK simply accepts the dialog, while
 * the extra button accepts it and then opens the system information through the registered window
 * openers.
 */
#include "aboutbox.h"

#include "core/applicationidentity.h"
#include "widgets/windowopeners.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TAboutBox"_s);
    setWindowTitle(u"Program informasjon"_s);
    auto* title = new QLabel(u"Tavlorinken"_s, this);
    QFont big = title->font();
    big.setPointSize(18);
    big.setBold(true);
    title->setFont(big);
    auto* version = new QLabel(versionLine(), this);
    version->setObjectName(u"VersjonLabel"_s);
    auto* text = new QLabel(u"Timer, prosjekter, utstyr, varer, firmaer, regnskap og kjørebok for tekniske "
                            u"entreprenører."_s,
                            this);
    text->setWordWrap(true);
    // qVersion() names the Qt library loaded at run time, which can differ from the one the
    // program was compiled against.
    auto* qt = new QLabel(u"Bygget med Qt "_s + QString::fromLatin1(qVersion()), this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // A button with ActionRole triggers neither accepted nor rejected on the button box, so it
    // needs a click handler of its own.
    QPushButton* info = buttons->addButton(u"&System informasjon"_s, QDialogButtonBox::ActionRole);
    info->setObjectName(u"SystemInfoKnapp"_s);
    connect(info, &QPushButton::clicked, this, [this] {
        // The window stands beside the program, so it lives on after this box closes.
        QWidget* owner = parentWidget() ? parentWidget() : this;
        // The box closes first, so the new window does not open behind a dialog that is still
        // waiting for an answer.
        accept();
        openWindow(windowOpeners().systemInformation, owner);
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(version);
    layout->addSpacing(8);
    layout->addWidget(text);
    layout->addWidget(qt);
    layout->addStretch();
    layout->addWidget(buttons);
    resize(420, 220);
}

} // namespace tav
