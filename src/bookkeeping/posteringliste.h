#pragma once

#include "widgets/tablewindow.h"

class QAction;
class QToolButton;
class QWidget;

namespace tav {

class TableGrid;

// The postings list "PosteringListe": every posting of POSTER in a maximised grid, with the quick
// filter bar, the year switch, the search, the printout and the sort by column title. Opened for all
// postings, for the current project or for the current equipment; the filter it leaves stays on
// POSTER afterwards.
class TPosteringListe : public TableWindow
{
    Q_OBJECT
public:
    TPosteringListe(TDataFiler& module, QWidget* parent = nullptr);
    ~TPosteringListe() override;

    static void ShowAllPostings(TDataFiler& module, QWidget* parent = nullptr);
    static void ShowPostingsForProject(TDataFiler& module, QWidget* parent = nullptr);
    static void ShowPostingsForEquipment(TDataFiler& module, QWidget* parent = nullptr);
    // "Ny postering": a new posting for the current project or equipment, in the entry window.
    static void NewPostingForProject(TDataFiler& module, QWidget* parent = nullptr);
    static void NewPostingForEquipment(TDataFiler& module, QWidget* parent = nullptr);
    // The postings openers of the other subsystems' windows.
    static void install(TDataFiler& module);

    TableGrid* grid() const { return m_grid; }
    QWidget* filterBar() const { return m_filterBar; }
    QToolButton* yearButton() const { return m_year; }
    QString listTitle() const { return m_title; }

    // The filter bar's buttons.
    void NrKnappClick();
    void DAtoKnappClick();
    void FirmaKnappClick();
    void SpeedButton5Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void AarKnappClick();
    void showAllPostings(); // "&Alle poster"
    // The search with the dialog, or on with the last text.
    void search(bool withDialog);
    void printList();
    void todayClick();
    // The entry window beside the list; DataKnapp also arranges the two.
    void openEntry();
    void DataKnappClick();
    // The result (over the list's filter), the chart of accounts, the balance window, the settings.
    void showResult();
    void showChartOfAccounts();
    void showBalance();
    void showSettings();

protected:
    void FormShow() override;
    bool handleKey(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing the list closes the entry window.
    void done(int result) override;

private:
    QWidget* makeNavigationBar();
    QWidget* makeFilterBar();
    void makeMenu();
    // A filter button's condition (the year's narrowing already in it) and title.
    void applyFilter(const QString& condition, const QString& title);
    QString yearIfDown() const;
    void sortBy(const QString& field);

    TableGrid* m_grid;
    QWidget* m_navigationBar;
    QWidget* m_filterBar;
    QToolButton* m_year;
    QToolButton* m_panel;
    QAction* m_equipmentColumns = nullptr;
    QAction* m_projectColumns = nullptr;
    QString m_title;
};

} // namespace tav
