#pragma once

#include <QDialog>

class QPlainTextEdit;
class QTableView;

namespace tav {

class JobColumnsModel;
class TDataFiler;

// The standard jobs window "Standardjobber": the standard jobs the job list is filtered to, with a
// navigator, a grid and the job's notes. Shown modally; the caller releases it afterwards.
class TJobbVindu : public QDialog
{
    Q_OBJECT

public:
    explicit TJobbVindu(TDataFiler& module, QWidget* parent = nullptr);
    ~TJobbVindu() override;

    // Shows the window modally and releases it.
    static void showModal(TDataFiler& module, QWidget* parent = nullptr);

    JobColumnsModel* gridModel() const { return m_model; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FormShow();
    void followCurrent();
    void notesEdited();

    TDataFiler& m_module;
    JobColumnsModel* m_model;
    QTableView* m_grid;
    QPlainTextEdit* m_notes;
    bool m_loadingNotes = false;
};

} // namespace tav
