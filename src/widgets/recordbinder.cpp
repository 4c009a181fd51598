/*
 * Keeps a set of controls and the fields of a table's current record in step, both ways. Towards
 * the controls, table signals lead through follow to load, which refills them and forgets what was
 * typed. Towards the record, a user's change goes to touched, which puts the table in edit mode
 * and marks the binding dirty, and store later parses the value and sets the field. m_loading
 * keeps the binder's own filling from counting as typing, m_storing keeps its own table changes
 * from refilling the controls, and m_refusing holds back storing while an error message is up.
 */
#include "recordbinder.h"

#include "core/typedtext.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace tav {

namespace {
// Tells loadOne and storeOne how to fill and read a control; their widget casts rely on it
// matching what was bound.
enum ControlType { LineControl, ComboControl, KeyListControl, CheckControl, MemoControl, ChoiceControl };

// Gives the text a line or combo shows for a field; null shows as empty, not as zero.
QString textOf(const table::Field& f, RecordBinder::Kind kind)
{
    if (f.isNull())
        return QString();
    switch (kind) {
    case RecordBinder::Number:
        return numberText(f.asFloat());
    case RecordBinder::Date:
        return f.asDateTime().date().toString(u"dd.MM.yyyy"_s);
    case RecordBinder::Text:
        break;
    }
    return f.asString();
}
} // namespace

RecordBinder::RecordBinder(table::Table& table, QObject* parent) : QObject(parent), m_table(table)
{
    connect(&m_table, &table::Table::currentChanged, this, &RecordBinder::follow);
    connect(&m_table, &table::Table::viewReset, this, &RecordBinder::follow);
    connect(&m_table, &table::Table::rowChanged, this, [this](int row) {
        // A change in another row must not refill the controls, which would drop what is typed.
        if (m_table.isOpen() && row == m_table.currentRow())
            follow();
    });
    connect(&m_table, &table::Table::stateChanged, this, [this](table::TableState s) {
        // Editing keeps what is typed; a new, saved or cancelled record is shown as it now is.
        if (s != table::TableState::Edit)
            follow();
    });
}

void RecordBinder::bindLine(QLineEdit* edit, const QString& field, Kind kind)
{
    m_bindings.push_back({edit, field, kind, LineControl});
    if (kind == Text)
        edit->setMaxLength(m_table.field(field).size());
    // textEdited comes from the user's typing and not from setText, so filling the field does not
    // mark it changed. editingFinished comes with Enter or loss of focus.
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { touched(edit); });
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] { store(edit); });
}

// The combo must be editable, as its line edit is used here. A pick from the list does not emit
// textEdited, so activated marks and stores it in one go.
void RecordBinder::bindCombo(QComboBox* combo, const QString& field, Kind kind)
{
    m_bindings.push_back({combo, field, kind, ComboControl});
    if (kind == Text)
        combo->lineEdit()->setMaxLength(m_table.field(field).size());
    connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, combo] { touched(combo); });
    connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [this, combo] { store(combo); });
    connect(combo, &QComboBox::activated, this, [this, combo] {
        touched(combo);
        store(combo);
    });
}

void RecordBinder::bindKeyList(QComboBox* combo, const QString& field)
{
    m_bindings.push_back({combo, field, Number, KeyListControl});
    connect(combo, &QComboBox::activated, this, [this, combo] {
        touched(combo);
        store(combo);
    });
}

void RecordBinder::bindCheck(QCheckBox* box, const QString& field)
{
    m_bindings.push_back({box, field, Text, CheckControl});
    // clicked, unlike toggled, is not emitted by setChecked, so loading stays unnoticed.
    connect(box, &QCheckBox::clicked, this, [this, box] {
        touched(box);
        store(box);
    });
}

// A memo is marked changed here but not stored when it is left; its text reaches the record
// through store(), which must run before a save. textChanged also comes from setPlainText, hence
// the m_loading test.
void RecordBinder::bindMemo(QPlainTextEdit* memo, const QString& field)
{
    m_bindings.push_back({memo, field, Text, MemoControl});
    connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] {
        if (!m_loading)
            touched(memo);
    });
}

// A button group is no widget, so the parent of its first button stands for it in the bindings and
// carries the group as a property. The group needs its buttons beforehand and a parent widget of
// its own, since two groups on one parent would share the property. The button ids are the field's
// values.
void RecordBinder::bindChoice(QButtonGroup* group, const QString& field)
{
    auto* anchor = group->buttons().value(0);
    m_bindings.push_back({anchor ? anchor->parentWidget() : nullptr, field, Number, ChoiceControl});
    m_bindings.back().control->setProperty("tavChoiceGroup", QVariant::fromValue<QObject*>(group));
    connect(group, &QButtonGroup::idClicked, this, [this, control = m_bindings.back().control] {
        touched(control);
        store(control);
    });
}

RecordBinder::Binding* RecordBinder::bindingOf(QWidget* control)
{
    for (Binding& b : m_bindings) {
        if (b.control == control)
            return &b;
    }
    return nullptr;
}

// Leaves the table ready to take a value, or returns false. An empty table has no record to edit,
// so typing starts a new one.
bool RecordBinder::beginEdit()
{
    if (!m_table.isOpen())
        return false;
    if (m_table.isEditing())
        return true;
    if (m_table.isEmpty())
        return tableops::insertRecord(m_table);
    return tableops::editRecord(m_table);
}

void RecordBinder::touched(QWidget* control)
{
    if (m_loading)
        return;
    Binding* b = bindingOf(control);
    if (!b)
        return;
    // Going into edit mode reads the record again; the change the user just made must survive that.
    m_storing = true;
    const bool editable = beginEdit();
    m_storing = false;
    if (!editable) {
        loadOne(*b); // a record that cannot be edited shows its value again
        return;
    }
    b->dirty = true;
    b->refused = false;
}

void RecordBinder::follow()
{
    // A reload here would overwrite the value that is just being typed or stored.
    if (m_storing)
        return;
    load();
}

void RecordBinder::load()
{
    m_loading = true;
    for (Binding& b : m_bindings) {
        b.dirty = false;
        b.refused = false;
        loadOne(b);
    }
    m_loading = false;
    if (afterChange)
        afterChange();
}

void RecordBinder::loadOne(Binding& b)
{
    // A new record in an empty table counts as open, so its values are shown.
    const bool open = m_table.isOpen() && (m_table.isEditing() || !m_table.isEmpty());
    // The flag is put back, not cleared: load calls this once per binding with loading already on.
    const bool wasLoading = m_loading;
    m_loading = true;
    switch (b.type) {
    case LineControl:
        static_cast<QLineEdit*>(b.control)->setText(open ? textOf(m_table.field(b.field), b.kind)
                                                         : QString());
        break;
    case ComboControl:
        static_cast<QComboBox*>(b.control)->setEditText(open ? textOf(m_table.field(b.field), b.kind)
                                                             : QString());
        break;
    case KeyListControl: {
        auto* combo = static_cast<QComboBox*>(b.control);
        // findData gives -1 for a key not in the list, which shows no choice.
        const int at = open ? combo->findData(m_table.field(b.field).asFloat()) : -1;
        combo->setCurrentIndex(at);
        break;
    }
    case CheckControl:
        static_cast<QCheckBox*>(b.control)->setChecked(open && m_table.field(b.field).asBoolean());
        break;
    case MemoControl:
        static_cast<QPlainTextEdit*>(b.control)->setPlainText(open ? m_table.field(b.field).asString()
                                                                   : QString());
        break;
    case ChoiceControl: {
        auto* group = qobject_cast<QButtonGroup*>(b.control->property("tavChoiceGroup").value<QObject*>());
        QAbstractButton* on = open ? group->button(m_table.field(b.field).asInteger()) : nullptr;
        // A null field checks no button, whatever id asInteger gave.
        if (m_table.field(b.field).isNull())
            on = nullptr;
        // An exclusive group does not let its checked button be unchecked, so the rule is lifted
        // while the buttons are set; otherwise an empty choice could not be shown.
        group->setExclusive(false);
        for (QAbstractButton* button : group->buttons())
            button->setChecked(button == on);
        group->setExclusive(true);
        break;
    }
    default:
        break;
    }
    m_loading = wasLoading;
}

bool RecordBinder::refuse(Binding& b, const QString& text, bool quiet)
{
    // The message takes the focus from the field, which would store (and refuse) the value again: while
    // it is up nothing is stored, and leaving the field again before it is changed says nothing more;
    // a save says it again. The focus goes back to the field with the refused text selected, and the
    // value stays typed, not stored.
    if (!quiet || !b.refused) {
        b.refused = true;
        m_refusing = true;
        showBox(u"Feil inntastet"_s, text);
        m_refusing = false;
    }
    QWidget* field = b.type == ComboControl ? static_cast<QComboBox*>(b.control)->lineEdit() : b.control;
    if (field && field->isVisible() && !field->hasFocus()) {
        field->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->selectAll();
    }
    return false;
}

// Returns true when nothing is left to store. On a refusal the binding stays dirty, so a later
// store() tries again and the caller can hold back a save.
bool RecordBinder::storeOne(Binding& b, bool quiet)
{
    if (!b.dirty)
        return true;
    if (m_refusing)
        return false;
    if (!m_table.isEditing() && !beginEdit())
        return false;
    QVariant value;
    QString text;
    switch (b.type) {
    case LineControl:
        text = static_cast<QLineEdit*>(b.control)->text();
        break;
    case ComboControl:
        text = static_cast<QComboBox*>(b.control)->currentText();
        break;
    case KeyListControl:
        value = static_cast<QComboBox*>(b.control)->currentData();
        break;
    case CheckControl:
        value = static_cast<QCheckBox*>(b.control)->isChecked();
        break;
    case MemoControl:
        value = static_cast<QPlainTextEdit*>(b.control)->toPlainText();
        break;
    case ChoiceControl: {
        auto* group = qobject_cast<QButtonGroup*>(b.control->property("tavChoiceGroup").value<QObject*>());
        value = group->checkedId();
        break;
    }
    default:
        break;
    }
    // Typed text is parsed here; the other controls gave their value directly. A blank number, if
    // it parses, and a blank date become null, while blank text is stored as it is.
    if (b.type == LineControl || b.type == ComboControl) {
        if (b.kind == Number) {
            bool ok = false;
            const double n = parseNumberText(text, &ok);
            if (!ok)
                return refuse(b, u"\""_s + text + u"\" er ikke et tall."_s, quiet);
            value = text.trimmed().isEmpty() ? QVariant() : QVariant(n);
        } else if (b.kind == Date) {
            const QDate day = parseDateText(text);
            if (!text.trimmed().isEmpty() && !day.isValid())
                return refuse(b, u"\""_s + text + u"\" er ikke en gyldig dato."_s, quiet);
            value = day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant();
        } else {
            value = text;
        }
    }
    m_storing = true;
    try {
        m_table.setValue(b.field, value);
    } catch (const table::TableError& e) {
        m_storing = false;
        // The table can refuse a value that parsed; its message is shown the same way.
        return refuse(b, e.message(), quiet);
    }
    m_storing = false;
    b.dirty = false;
    b.refused = false;
    return true;
}

bool RecordBinder::store()
{
    // The first refused value stops the rest: one message, and the focus on that field.
    bool ok = true;
    // Values before the refused one are already in the record; those after it stay dirty.
    for (Binding& b : m_bindings) {
        if (!storeOne(b, false)) {
            ok = false;
            break;
        }
    }
    if (afterChange)
        afterChange();
    return ok;
}

bool RecordBinder::store(QWidget* control)
{
    Binding* b = bindingOf(control);
    if (!b || !b->dirty)
        return true;
    const bool ok = storeOne(*b, true);
    if (ok) {
        // Controls on the same field (a lookup and a plain edit) show the stored value.
        m_loading = true;
        // Controls with changes not yet stored are skipped, so typing in them is kept.
        for (Binding& other : m_bindings) {
            if (!other.dirty && &other != b)
                loadOne(other);
        }
        m_loading = false;
    }
    if (afterChange)
        afterChange();
    return ok;
}

// Tells of typed values that have not reached the record; a field already stored no longer counts,
// though the record itself may be unsaved.
bool RecordBinder::hasChanges() const
{
    for (const Binding& b : m_bindings) {
        if (b.dirty)
            return true;
    }
    return false;
}

} // namespace tav
