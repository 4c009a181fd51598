/*
 * Shows and edits the connection data of the current cable row: two text fields bound through
 * RecordBinder, and three sets of buttons that are all views of the one number in TYPENR. Pressing
 * or focusing a button asks for edit state through the event filter; the click that follows goes
 * to changeWord, which reads the word, changes one part, writes it back and calls refresh. refresh
 * sets all buttons from the stored word, so what they show comes from the table and not from the
 * click.
 */
#include "connectionpanel.h"

#include "cables/connectionword.h"
#include "data/table/table.h"
#include "data/tableoperations.h"
#include "widgets/recordbinder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

// Each button's position serves as its group id and as the suffix of its object name, as in
// "Kontakt0". The click handlers pass that id on as the bus or contact number, so the order of
// items must match the numbering in the word.
QGroupBox* radioBox(QWidget* parent, const QString& name, const QString& title, const QStringList& items,
                    QButtonGroup* group)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items.at(i), box);
        b->setObjectName(name + QString::number(i));
        group->addButton(b, i);
        row->addWidget(b);
    }
    return box;
}

} // namespace

// The table is kept by reference and must outlive the panel. Its IR_NR and KLEMTYPE fields are
// asked for their sizes here, so they have to be available at construction.
ConnectionPanel::ConnectionPanel(table::Table& kabel, QWidget* parent)
    : QWidget(parent), m_kabel(kabel), m_binder(new RecordBinder(kabel, this)),
      m_connected(new QButtonGroup(this)), m_contact(new QButtonGroup(this))
{
    setObjectName(u"TilknytningPanel"_s);
    // Two rows, so the panel fits a 1024-pixel screen: the address, function and connected bus; the
    // crossing buses and the contact.
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(2);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    auto* second = new QHBoxLayout;
    second->setSpacing(6);
    rows->addLayout(row);
    rows->addLayout(second);

    auto* address = new QLineEdit(this);
    address->setObjectName(u"IREdit"_s);
    address->setMaxLength(kabel.field(u"IR_NR"_s).size());
    address->setFixedWidth(70);
    auto* function = new QLineEdit(this);
    function->setObjectName(u"KlemTypeEdit"_s);
    function->setMaxLength(kabel.field(u"KLEMTYPE"_s).size());
    function->setFixedWidth(90);
    m_binder->bindLine(address, u"IR_NR"_s, RecordBinder::Text);
    m_binder->bindLine(function, u"KLEMTYPE"_s, RecordBinder::Text);
    row->addWidget(new QLabel(u"IR:"_s, this));
    row->addWidget(address);
    row->addWidget(new QLabel(u"type:"_s, this));
    row->addWidget(function);

    m_connected->setExclusive(false); // "no item" must be showable
    m_connectedBox = radioBox(this, u"Tilknytning"_s, u"Tilknytning"_s,
                              QStringList(cables::kBusCount, u"-"_s), m_connected);
    for (int bus = 0; bus < cables::kBusCount; ++bus)
        m_connected->button(bus)->setToolTip(cables::busNames().at(bus));
    row->addWidget(m_connectedBox);
    row->addStretch();

    auto* buses = new QWidget(this);
    auto* busRow = new QHBoxLayout(buses);
    busRow->setContentsMargins(0, 0, 0, 0);
    busRow->setSpacing(2);
    for (int bus = 0; bus < cables::kBusCount; ++bus) {
        auto* box = new QCheckBox(cables::busNames().at(bus), buses);
        box->setObjectName(u"TC"_s + QString::number(bus + 1));
        box->installEventFilter(this);
        busRow->addWidget(box);
        m_buses[size_t(bus)] = box;
        // clicked comes from the user only. toggled would also fire on the setChecked calls in
        // refresh().
        connect(box, &QCheckBox::clicked, this, [this, bus](bool on) {
            changeWord([bus, on](qint64 w) { return cables::withBusCrossing(w, bus, on); });
        });
    }
    second->addWidget(buses);

    m_contactBox = radioBox(this, u"Kontakt"_s, u"Kontakt"_s, cables::contactNames(), m_contact);
    second->addWidget(m_contactBox);
    second->addStretch();

    // The filters can be set only now, when both groups have their buttons.
    for (QAbstractButton* b : m_connected->buttons())
        b->installEventFilter(this);
    for (QAbstractButton* b : m_contact->buttons())
        b->installEventFilter(this);
    // The group is not exclusive, so Qt does not clear the previous button. The refresh at the end
    // of changeWord does, and it also checks a button again that was clicked while already on.
    connect(m_connected, &QButtonGroup::idClicked, this,
            [this](int bus) { changeWord([bus](qint64 w) { return cables::withConnectedBus(w, bus); }); });
    connect(m_contact, &QButtonGroup::idClicked, this,
            [this](int kind) { changeWord([kind](qint64 w) { return cables::withContactKind(w, kind); }); });
}

// Touching a control of the word (a press or the focus) puts the row into edit state first.
bool ConnectionPanel::eventFilter(QObject* watched, QEvent* event)
{
    // FocusIn covers reaching a button by keyboard. The result of startEdit is not used: the event
    // goes on to the button either way, and changeWord deals with a row that could not be edited.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn)
        startEdit();
    return QWidget::eventFilter(watched, event);
}

bool ConnectionPanel::startEdit()
{
    if (m_loading || !m_kabel.isOpen() || m_kabel.currentRow() < 0)
        return false;
    return m_kabel.isEditing() || tableops::editRecord(m_kabel);
}

// The change function gets the whole word and must leave the parts it does not own. With 0x010001
// stored, a click on bus 2 in "Tilknytning" gives 0x010401: the crossing bus and the contact kind
// stay.
void ConnectionPanel::changeWord(const std::function<qint64(qint64)>& change)
{
    if (m_loading)
        return;
    if (m_kabel.isEditing()) {
        const qint64 word = cables::wordOf(m_kabel.field(u"TYPENR"_s).asFloat());
        tableops::attempt(m_kabel, u"Kan ikke endre tilknytningen"_s,
                          [&] { m_kabel.setValue(u"TYPENR"_s, double(change(word))); });
    }
    // Also runs when nothing was written, so a click on a row that is not in edit state is taken
    // back on the screen.
    refresh();
}

void ConnectionPanel::refresh()
{
    m_loading = true;
    // A row being inserted counts even if it has no row number yet. With no row the word is 0,
    // which clears the buses and shows contact 0.
    const bool hasRow = m_kabel.isOpen() && (m_kabel.isEditing() || m_kabel.currentRow() >= 0);
    const qint64 word = hasRow ? cables::wordOf(m_kabel.field(u"TYPENR"_s).asFloat()) : 0;
    for (int bus = 0; bus < cables::kBusCount; ++bus)
        m_buses[size_t(bus)]->setChecked(cables::crossesBus(word, bus));
    const int connected = cables::connectedBus(word);
    // For -1 no id matches and all buttons go off. -2 has no button that could show it.
    if (connected != -2)
        for (QAbstractButton* b : m_connected->buttons())
            b->setChecked(m_connected->id(b) == connected);
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted for
    // the loop. A kind with no button then leaves none checked.
    m_contact->setExclusive(false);
    for (QAbstractButton* b : m_contact->buttons())
        b->setChecked(m_contact->id(b) == cables::contactKind(word));
    m_contact->setExclusive(true);
    m_loading = false;
}

} // namespace tav
