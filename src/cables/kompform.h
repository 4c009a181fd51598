#pragma once

#include "cables/componentlibrary.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tav {

// The component dialog "Komponent": the library type, cabinet, component, text and equipment number of
// a new component, and how its terminals are numbered. Each edit holds no more than its field does.
class TKompForm : public QDialog
{
    Q_OBJECT

public:
    explicit TKompForm(QWidget* parent = nullptr);

    // Fills the type list from the library and the cabinet list; the other edits keep what was typed.
    void prepare(const QStringList& types, const QStringList& cabinets);
    cables::ComponentRequest request() const;

    QComboBox* KompListe;
    QComboBox* SkapEdit;
    QLineEdit* KompEdit;
    QLineEdit* Tekst;
    QLineEdit* UtstyrEdit;
    QCheckBox* IX;
    QCheckBox* ParNr;
    QLineEdit* KabelNr;
    QCheckBox* IROk;
    QLineEdit* PLSNR;
    QLineEdit* Modul;
    QLineEdit* IREdit;
};

} // namespace tav
