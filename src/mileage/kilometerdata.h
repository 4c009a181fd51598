#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace tav {

class RecordBinder;
class TDataFiler;

// The mileage entry dialog "KilometerData": the current trip of KM with its readings, route,
// department, project, customer and supplements. Not modal; the list creates it on first use and keeps
// it while the list is open.
class TKilometerData : public QDialog
{
    Q_OBJECT

public:
    explicit TKilometerData(TDataFiler& module, QWidget* parent = nullptr);
    ~TKilometerData() override;

    RecordBinder* binder() const { return m_binder; }
    QLineEdit* edit(const QString& field) const;
    QComboBox* customerList() const { return m_customer; }
    QButtonGroup* departments() const { return m_departments; }

    // Shows the dialog beside the list and brings it forward.
    void showNearList(QWidget* list);
    // Leaving "km slutt": the total from the two readings, with a warning when it is below 1.
    void kmSluttExit();
    // A customer name chosen from the list (or cleared).
    void customerChosen(int index);
    // F7 in the name field: the first company whose name contains the typed text.
    void findCustomer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readDepartments();
    void fillLists();
    bool editing() const;

    TDataFiler& m_module;
    RecordBinder* m_binder;
    QComboBox* m_initials;
    QComboBox* m_project;
    QComboBox* m_customer;
    QButtonGroup* m_departments;
    QButtonGroup* m_carType;
};

} // namespace tav
