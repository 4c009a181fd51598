#pragma once

#include "data/rules/taskjobs.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tav {

class TDataFiler;

// The reminder note "HUSK:": a yellow note with one job of the user (date, times, text and note) and
// the job actions. It acts on its own job whatever record the hours table is on, and is released when
// it closes; the next show makes it anew. A job dated on a holiday has its date marked, with the
// holiday's name as its tooltip.
class TGreenForm : public QWidget
{
    Q_OBJECT

public:
    TGreenForm(TDataFiler& module, QWidget* parent = nullptr);
    ~TGreenForm() override;

    // Shows the note (made when there is none) on the user's earliest open job up to today, else the
    // next one to come.
    static TGreenForm* showNote(TDataFiler& module, QWidget* parent = nullptr);
    // The reminder check: the note pops up when the user has an open job dated today or earlier. It
    // reads beside the hours table and moves no window's record.
    static void reminderCheck(TDataFiler& module, QWidget* parent = nullptr);
    static TGreenForm* instance();
    // Closes a note still open (the program ends).
    static void release();

    void setJob(const std::optional<rules::PlannedJob>& job);
    const std::optional<rules::PlannedJob>& job() const { return m_job; }

    void detaljerClick();
    void utfortClick();
    void nesteClick();
    void utsettClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void markHoliday(const QString& holiday);
    bool bringJobForward();
    void reread();

    TDataFiler& m_module;
    std::optional<rules::PlannedJob> m_job;
    QLineEdit* m_date;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QLineEdit* m_text;
    QPlainTextEdit* m_note;
    QPushButton* m_details;
    QPushButton* m_done;
    QPushButton* m_next;
    QPushButton* m_postpone;
    bool m_placed = false;
};

} // namespace tav
