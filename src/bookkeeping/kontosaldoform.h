#pragma once

#include "widgets/tablewindow.h"

#include <memory>

class QLineEdit;

namespace tav {

class TableGrid;

// The balance window "Saldo": in, out and balance of the account chosen in its grid between two days,
// over every posting whatever filter the postings list has. Made once and kept for the run, so its
// dates and start balance stay as the user left them.
class TKontoSaldoform : public TableWindow
{
    Q_OBJECT

public:
    explicit TKontoSaldoform(TDataFiler& module, QWidget* parent = nullptr);
    ~TKontoSaldoform() override;

    // The program's one balance window, made on first use; released at the end.
    static TKontoSaldoform& shared(TDataFiler& module);
    static void releaseShared();

    QLineEdit* edit(const QString& name) const;
    TableGrid* grid() const { return m_grid; }

    void SummerClick();
    void VelgDatoClick();

protected:
    void FormShow() override;

private:
    TableGrid* m_grid;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QLineEdit* m_start;
    QLineEdit* m_balance;
    QLineEdit* m_in;
    QLineEdit* m_out;
};

} // namespace tav
