#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace tav::table {
class Table;
}

namespace tav {

// Binds a dialog's controls to the fields of a table's current record, as data-aware controls do: the
// controls show the current record and follow the cursor; the first change the user makes puts the
// record into edit mode, and a changed control writes its value into the record when it is left,
// clicked or before the record is saved.
class RecordBinder : public QObject
{
    Q_OBJECT

public:
    enum Kind { Text, Number, Date };

    explicit RecordBinder(table::Table& table, QObject* parent = nullptr);

    void bindLine(QLineEdit* edit, const QString& field, Kind kind);
    // An editable combo whose text is the field's value (a lookup's key or a text with a list).
    void bindCombo(QComboBox* combo, const QString& field, Kind kind);
    // A fixed list whose items carry the stored keys as their data.
    void bindKeyList(QComboBox* combo, const QString& field);
    void bindCheck(QCheckBox* box, const QString& field);
    void bindMemo(QPlainTextEdit* memo, const QString& field);
    // Button ids are the stored codes; no button is checked for a code that has none.
    void bindChoice(QButtonGroup* group, const QString& field);

    // Every control from the current record (changed ones too).
    void load();
    // Writes every changed control into the record; false when a value was refused (reported once, the
    // focus back in its field, the typed text kept).
    bool store();
    // Writes one control if it changed, then shows the record again in the other controls.
    bool store(QWidget* control);
    bool hasChanges() const;
    // Puts the record into edit mode (a change by the user); false when it cannot be edited.
    bool beginEdit();

    // Run after every load and every stored value (the dialogs update colours, tabs and buttons).
    std::function<void()> afterChange;

private:
    struct Binding
    {
        QWidget* control;
        QString field;
        Kind kind;
        int type; // what kind of control
        bool dirty = false;
        bool refused = false; // its value was refused and not typed again since
    };
    Binding* bindingOf(QWidget* control);
    void touched(QWidget* control);
    void loadOne(Binding& b);
    bool storeOne(Binding& b, bool quiet);
    bool refuse(Binding& b, const QString& text, bool quiet);
    void follow();

    table::Table& m_table;
    std::vector<Binding> m_bindings;
    bool m_loading = false;
    bool m_storing = false;
    bool m_refusing = false;
};

} // namespace tav
