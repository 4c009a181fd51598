/*
 * Shows one table's details as they are when the window is built. The constructor reads the table
 * once, writes its properties as label rows through addRow and fills a grid with one row per
 * field. Nothing is connected to the table's signals, so a later change to it does not reach an
 * open window. The program gets here through the hook that install sets, which runs the dialog
 * modally.
 */
#include "tableinfowindow.h"

#include "data/table/session.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

// Only a text field shows its size: one of size 30 gives "tekst 30", while the other types give a
// fixed word.
QString typeName(const table::Field& f)
{
    switch (f.type()) {
    case table::FieldType::Text:
        return u"tekst "_s + QString::number(f.size());
    case table::FieldType::Float:
        return u"flyttall"_s;
    case table::FieldType::Int16:
        return u"heltall (16-bit)"_s;
    case table::FieldType::Int32:
        return u"heltall (32-bit)"_s;
    case table::FieldType::Word:
        return u"heltall (16-bit uten fortegn)"_s;
    case table::FieldType::AutoInc:
        return u"autonummer"_s;
    case table::FieldType::Boolean:
        return u"ja/nei"_s;
    case table::FieldType::DateTime:
        return u"dato/tid"_s;
    case table::FieldType::Memo:
        return u"notat"_s;
    case table::FieldType::Picture:
        return u"bilde"_s;
    case table::FieldType::Calculated:
        return u"beregnet"_s;
    }
    // Reached only for a value with no case above, and the type cell is then blank. As the switch
    // has no default label, compilers can warn when a new field type is left out.
    return QString();
}

QString yesNo(bool on)
{
    return on ? u"Ja"_s : u"Nei"_s;
}

QString stateName(table::TableState state)
{
    switch (state) {
    case table::TableState::Inactive:
        return u"lukket"_s;
    case table::TableState::Browse:
        return u"åpen"_s;
    case table::TableState::Edit:
        return u"redigerer"_s;
    case table::TableState::Insert:
        return u"ny post"_s;
    }
    return QString();
}

} // namespace

TableInfoWindow::TableInfoWindow(table::Table& t, QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TableInfoWindow"_s);
    setWindowTitle(u"Database informasjon"_s);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    // The alias is looked up through the session, so a table without one gets a blank folder row.
    QString folder;
    if (t.session())
        folder = t.session()->aliasFolder(t.databaseName());
    // The count is asked for only on an open table; a closed one shows "-". When counting throws a
    // TableError, its message takes the number's place and the window still opens.
    QString records = u"-"_s;
    if (t.isOpen()) {
        try {
            records = QString::number(t.recordCount());
        } catch (const table::TableError& e) {
            records = e.message();
        }
    }
    addRow(form, u"Tabell"_s, u"Tabell:"_s, t.tableName());
    addRow(form, u"Database"_s, u"Database (alias):"_s, t.databaseName());
    addRow(form, u"Mappe"_s, u"Mappe:"_s, folder);
    addRow(form, u"Status"_s, u"Status:"_s, stateName(t.state()));
    addRow(form, u"Skrivebeskyttet"_s, u"Skrivebeskyttet:"_s, yesNo(t.isReadOnly()));
    addRow(form, u"Eksklusiv"_s, u"Eksklusiv:"_s, yesNo(t.isExclusive()));
    addRow(form, u"Poster"_s, u"Antall poster:"_s, records);
    addRow(form, u"Indeks"_s, u"Indeks:"_s, t.indexName());
    // The filter text appears only while filtering is on; a filter that is set but switched off
    // leaves the row blank.
    addRow(form, u"Filter"_s, u"Filter:"_s, t.isFiltered() ? t.filter() : QString());

    // The column count, the header labels and the cells built in the loop have to agree in number
    // and order, so a new column means changing all three.
    auto* fields = new QTableWidget(t.fieldCount(), 5, this);
    fields->setObjectName(u"Felter"_s);
    fields->setHorizontalHeaderLabels({u"felt"_s, u"type"_s, u"overskrift"_s, u"bredde"_s, u"vises"_s});
    fields->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fields->verticalHeader()->hide();
    for (int i = 0; i < t.fieldCount(); ++i) {
        const table::Field& f = t.field(i);
        const QStringList cells = {f.name(), typeName(f), f.displayLabel(), QString::number(f.displayWidth()),
                                   yesNo(f.isVisible())};
        for (int c = 0; c < cells.size(); ++c)
            fields->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    // Has to follow the loop, since the widths are measured from the cells already in place.
    fields->resizeColumnsToContents();
    layout->addWidget(fields);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(u"O&k"_s, QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(520, 480);
}

// The object name goes on the value label, not on the caption, so a value can be found by name
// with findChild. Its text can be marked with the mouse and copied.
void TableInfoWindow::addRow(QFormLayout* form, const QString& objectName, const QString& label,
                             const QString& value)
{
    auto* text = new QLabel(value, this);
    text->setObjectName(objectName);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(label, text);
}

void TableInfoWindow::install()
{
    // The dialog lives on the stack and exec returns only when it closes, so the table has to stay
    // alive until then.
    tableops::tableWindows().showInformation = [](table::Table& t) {
        TableInfoWindow window(t);
        window.exec();
    };
}

} // namespace tav
