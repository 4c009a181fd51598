#pragma once

#include <QDialog>

class QComboBox;

namespace tav {

class TDataFiler;

// The choose-database dialog "Koble til database:": one of the session's aliases becomes the
// database of one table, or of all tables at once.
class TAliasdialog : public QDialog
{
    Q_OBJECT

public:
    explicit TAliasdialog(TDataFiler& data, QWidget* parent = nullptr);

    QComboBox* aliasList() const { return m_list; }

    void EndreValgtKnappClick(); // "Endre valgt tabell"
    void EndreAlleKnappClick();  // "Endre alle tabeller"
    void AvbrytKnappClick();

    void done(int result) override;

private:
    void fillList();

    TDataFiler& m_data;
    QComboBox* m_list;
};

} // namespace tav
