#pragma once

#include <QWidget>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace tav {

class RecordBinder;

namespace table {
class Table;
}

// The connection panel of the cable window: the controller address and terminal function of the
// current row, and its connection word TYPENR as the buses crossing it ("COM" .. "N"), the bus it is
// connected to ("Tilknytning") and the contact kind ("Kontakt"). A click changes TYPENR only while the
// row is being edited or inserted; touching a control first puts the row into edit state.
class ConnectionPanel : public QWidget
{
    Q_OBJECT

public:
    ConnectionPanel(table::Table& kabel, QWidget* parent = nullptr);

    // Shows the current row: the buses from bits 0..7, "Tilknytning" from bits 8..15 (none for 0, the
    // bus of a single bit, left as it is for anything else), "Kontakt" from bits 16..23.
    void refresh();

    QCheckBox* busBox(int bus) const { return m_buses.at(size_t(bus)); }
    QButtonGroup* connectedGroup() const { return m_connected; }
    QButtonGroup* contactGroup() const { return m_contact; }
    RecordBinder* binder() const { return m_binder; }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool startEdit();
    void changeWord(const std::function<qint64(qint64)>& change);

    table::Table& m_kabel;
    RecordBinder* m_binder;
    std::array<QCheckBox*, 8> m_buses{};
    QButtonGroup* m_connected;
    QButtonGroup* m_contact;
    QGroupBox* m_connectedBox;
    QGroupBox* m_contactBox;
    bool m_loading = false;
};

} // namespace tav
