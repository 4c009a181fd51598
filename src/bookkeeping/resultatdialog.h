#pragma once

#include "accountresult.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;

namespace tav {

class TDataFiler;

// The result window "Resultat": the result of a range of accounts over the postings the postings list
// shows, split by department with percentages, drawn on the window from its stored sums whenever it is
// painted; "Kopier" puts the nine sums on the clipboard. It names the postings it counts (the list's
// title or its filter).
class TResultatDialog : public QDialog
{
    Q_OBJECT

public:
    TResultatDialog(TDataFiler& module, const QString& shownPostings, QWidget* parent = nullptr);

    // Created, shown modally and released.
    static void showResult(TDataFiler& module, const QString& shownPostings, QWidget* parent);

    QLineEdit* fromEdit() const { return m_from; }
    QLineEdit* toEdit() const { return m_to; }
    QLabel* shownLabel() const { return m_shown; }
    const bookkeeping::AccountResult& result() const { return m_result; }

    void SummerClick();
    void KopierClick();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TDataFiler& m_module;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QLabel* m_shown;
    bookkeeping::AccountResult m_result;
    QStringList m_names;
};

} // namespace tav
