#pragma once

#include "widgets/tablewindow.h"

#include <QMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

namespace tav {

class RecordBinder;

// The product dialog "Vare": one product of the register (Varer) with its technical record (Varer2),
// its price chain, stock, purchase unit, note, files, picture and the printed product card. Works on
// the register's current product.
class TVareForm : public TableWindow
{
    Q_OBJECT

public:
    explicit TVareForm(TDataFiler& module, QWidget* parent = nullptr);
    ~TVareForm() override;

    // The tool bar actions by their tags: 2 new, 3 undo, 4 delete, 5 first, 6 prior, 7 next, 8 last,
    // 9 save and refresh.
    void TableAction(int tag);
    // "Lagre og lukk".
    bool saveAndClose();
    // The price computations as the buttons and the price fields run them.
    void OppdaterutprisClick();
    void OppdaterInnUtEnhetClick();
    void SpeedButton1Click();
    void LetKnappClick();
    void chooseDrawingFile();
    void chooseFolder();
    void openDrawingFile();
    void openFolder();
    void printCard();
    void setLastDate(const QString& field, const QDate& day);

    QLineEdit* edit(const QString& name) const { return m_edits.value(name); }
    QCheckBox* check(const QString& name) const { return m_checks.value(name); }
    QToolButton* tool(int tag) const { return m_tools.value(tag); }
    QTabWidget* tabs() const { return m_tabs; }
    QLabel* unitText() const { return m_unitText; }

protected:
    void FormShow() override;
    bool handleKey(QKeyEvent& event) override;
    void done(int result) override;

private:
    QWidget* buildToolBar();
    QWidget* buildMainPanel();
    QWidget* buildStockTab();
    QWidget* buildPurchaseUnitTab();
    QWidget* buildTechnicalTab();
    QWidget* buildMeasuresTab();
    QWidget* buildFolderTab();
    QWidget* buildPictureTab();
    QWidget* buildMiscTab();
    QLineEdit* lineFor(RecordBinder* binder, const QString& name, const QString& field, int kind,
                       int maxLength = 0);
    QCheckBox* checkFor(RecordBinder* binder, const QString& name, const QString& text, const QString& field);
    void priceFieldChanged(QLineEdit* edit);
    void afterLoad();
    void updateButtons();
    void storeAll();
    void showPicture();
    void pastePicture();
    void copyPicture();
    void cutPicture();

    TDataFiler& m_module;
    RecordBinder* m_products;
    RecordBinder* m_details;
    QTabWidget* m_tabs = nullptr;
    QWidget* m_purchaseTab = nullptr;
    QLabel* m_unitText = nullptr;
    QLabel* m_picture = nullptr;
    QCheckBox* m_stretch = nullptr;
    QComboBox* m_supplier = nullptr;
    QLineEdit* m_vatPrice = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QMap<QString, QLineEdit*> m_edits;
    QMap<QString, QCheckBox*> m_checks;
    QMap<int, QToolButton*> m_tools;
    QString m_loadedNumber;
};

} // namespace tav
