/*
 * Shows the register aliases in a one-column grid and hands the edited list back through rows().
 * Nothing is stored here: the caller passes the current aliases in, runs the dialog and saves the
 * result itself once it is accepted.
 */
#include "vareoppsettform.h"

#include "goods/productregisters.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

TVareOppsettForm::TVareOppsettForm(const QStringList& rows, QWidget* parent) : QDialog(parent)
{
    setObjectName(u"VareOppsettForm"_s);
    setWindowTitle(u"Vareregistere"_s);
    m_grid = new QTableWidget(goods::kRegisterKeys, 1, this);
    m_grid->setObjectName(u"StringGrid1"_s);
    m_grid->setHorizontalHeaderLabels({u"Navn på vareregister ( database alias )"_s});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // rows.value(n) is an empty string past the end of a short list, so each row gets an item;
    // entries beyond kRegisterKeys are not shown.
    for (int n = 0; n < goods::kRegisterKeys; ++n)
        m_grid->setItem(n, 0, new QTableWidgetItem(rows.value(n)));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(u"&Lagre"_s, QDialogButtonBox::AcceptRole);
    save->setObjectName(u"LagreKnapp"_s);
    buttons->addButton(u"&Avbryt"_s, QDialogButtonBox::RejectRole)->setObjectName(u"AvbrytKnapp"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(buttons);
    resize(420, 460);
}

QStringList TVareOppsettForm::rows() const
{
    QStringList list;
    for (int n = 0; n < m_grid->rowCount(); ++n) {
        const QTableWidgetItem* item = m_grid->item(n, 0);
        // A blank row is kept as an empty string, so the position in the list stays the register's
        // row number.
        list << (item ? item->text().trimmed() : QString());
    }
    return list;
}

} // namespace tav
