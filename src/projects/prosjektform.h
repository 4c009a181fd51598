#pragma once

#include <QMainWindow>

class QHBoxLayout;
class QVBoxLayout;
class QPushButton;

namespace tav {

class TDataFiler;
class TableGrid;
class WindowKeeper;

// The main window "Prosjekt": the project list. Closing it ends the program.
class TProsjektForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TProsjektForm(QWidget* parent = nullptr);
    ~TProsjektForm() override;

    // The data module the window shows; set once the connection is made.
    void setDataFiler(TDataFiler* data);
    TDataFiler* dataFiler() const { return m_data; }

    // The first show: geometry from "PROSJEKTREGISTER", the project table open, the settings
    // dialog on a first start, the newest project current.
    void FormShow();
    void FormActivate(); // the year button shows the working year

    QPushButton* yearButton() const { return m_year; }
    TableGrid* grid() const { return m_grid; }

    void AarKnappRightClick();
    void TimeKnappClick();
    void JObbListeKnappClick();
    void AvsluttClick();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* registerButton(const QString& name, const QString& text, const QString& hint);

    TDataFiler* m_data = nullptr;
    QPushButton* m_year;
    QHBoxLayout* m_bar;
    QVBoxLayout* m_layout;
    TableGrid* m_grid = nullptr;
    WindowKeeper* m_keeper = nullptr;
};

} // namespace tav
