#pragma once

#include "widgets/tablewindow.h"

class QPlainTextEdit;

namespace tav {

class TDataFiler;
class TableGrid;

namespace table {
class TableModel;
}

// The standard jobs window "Standardjobber": the standard jobs the job list is filtered to, with a
// navigator, a grid and the job's notes. Shown modally; the caller releases it afterwards.
class TJobbVindu : public TableWindow
{
    Q_OBJECT

public:
    explicit TJobbVindu(TDataFiler& module, QWidget* parent = nullptr);
    ~TJobbVindu() override;

    // Shows the window modally and releases it.
    static void showModal(TDataFiler& module, QWidget* parent = nullptr);
    // Installs the opener the other subsystems' windows use.
    static void install(TDataFiler& module);

    table::TableModel* gridModel() const;
    TableGrid* grid() const { return m_grid; }

protected:
    void FormShow() override;

private:
    void followCurrent();
    void notesEdited();

    TDataFiler& m_module;
    TableGrid* m_grid;
    QPlainTextEdit* m_notes;
    bool m_loadingNotes = false;
};

} // namespace tav
