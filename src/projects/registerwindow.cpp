/*
 * The common base of the register windows: a table grid under a row with navigator, search and
 * print, where derived classes append their own buttons. The search button and F7 ask for a text,
 * Alt+F7 goes on with the last one, and both end in find, which moves the table's current record
 * to the hit.
 */
#include "registerwindow.h"

#include "core/searchtext.h"
#include "core/typedtext.h"
#include "data/table/detachedcontrols.h"
#include "data/table/table.h"
#include "data/tableoperations.h"
#include "widgets/letform.h"
#include "widgets/tablegrid.h"
#include "widgets/tablenavigator.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

// The button row is filled before it enters the window's layout; derived constructors can still
// add to it afterwards through addButton.
RegisterWindow::RegisterWindow(TDataFiler& module, table::Table& table, const QString& recordName,
                               const QString& caption, QStringList searchFields, QWidget* parent)
    : TableWindow(module, table, recordName, parent), m_searchFields(std::move(searchFields)),
      m_grid(new TableGrid(table, this)), m_navigator(new TableNavigator(table, TableNavigator::All, this)),
      m_buttons(new QHBoxLayout)
{
    setObjectName(recordName);
    setWindowTitle(caption);
    m_navigator->setObjectName(u"DBNavigator1"_s);
    m_navigator->setHints(TableNavigator::keyHints());
    m_grid->setObjectName(u"DBGrid1"_s);
    m_grid->setAllTitlesSortable(true);
    m_buttons->addWidget(m_navigator);
    connect(addButton(u"LetKnapp"_s, u"&Let"_s, u"Let (F7)"_s), &QToolButton::clicked, this,
            &RegisterWindow::LetKnappClick);
    connect(addButton(u"PrintKnapp"_s, u"&Skriv ut"_s, u"Skriv ut tabellen (Ctrl+P)"_s),
            &QToolButton::clicked, this, [this] { tableops::printTable(mainTable()); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_buttons);
    layout->addWidget(m_grid, 1);
    resize(800, 500);
}

QToolButton* RegisterWindow::addButton(const QString& name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    m_buttons->addWidget(b);
    return b;
}

// Can run more than once, as TPersonform calls it after each use of its lock button, so the table
// is opened only when closed. The columns are fitted after that.
void RegisterWindow::FormShow()
{
    table::Table& t = mainTable();
    if (!t.isOpen())
        tableops::openTable(t);
    m_grid->fitColumns();
}

// Takes F7 alone and returns false for other keys, which leaves them to the caller.
bool RegisterWindow::handleKey(QKeyEvent& event)
{
    if (event.key() != Qt::Key_F7)
        return false;
    if (event.modifiers() & Qt::AltModifier)
        searchNext();
    else
        LetKnappClick();
    return true;
}

void RegisterWindow::LetKnappClick()
{
    const TLetForm::Result r = TLetForm::ask(this);
    if (r != TLetForm::Avbryt)
        find(r == TLetForm::FinnForste);
}

void RegisterWindow::searchNext()
{
    if (!lastSearchText().isEmpty())
        find(false);
}

// The search text in any of the search fields, upper-cased as the language settings do.
void RegisterWindow::find(bool fromFirst)
{
    table::Table& t = mainTable();
    const QString text = lastSearchText();
    // Reading the search fields needs an open table with a current record, and an empty text would
    // match every record.
    if (!t.isOpen() || t.isEmpty() || text.isEmpty())
        return;
    // The comparison is case-sensitive and only the field is converted here, so the search text
    // must already be in capitals: "Bjørn" becomes "BJØRN" and is found by "BJØ".
    const QLocale norwegian(QLocale::NorwegianBokmal);
    const auto matches = [&] {
        for (const QString& f : m_searchFields)
            if (norwegian.toUpper(t.field(f).asString()).contains(text))
                return true;
        return false;
    };
    bool found = false;
    tableops::attempt(t, u"Kan ikke lete i tabellen"_s, [&] {
        const table::DetachedControls off(t); // attached again when a move fails midway
        if (fromFirst)
            t.first();
        else
            t.next();
        while (!t.eof() && !matches())
            t.next();
        // Stopping before the end means a hit. At the end, the record the table stands on is
        // tested once more, so that reaching eof does not by itself count as a miss.
        found = !t.eof() || matches();
    });
    if (!found)
        showBox(u"Let etter ..."_s, u"Finner ikke noe som passer."_s);
}

} // namespace tav
