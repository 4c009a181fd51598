#pragma once

#include "companies/companylabels.h"

#include <QDialog>

class QCheckBox;
class QSlider;
class QSpinBox;

namespace tav {

class TDataFiler;

// The label dialog "Utskrift av adresse-etiketter": the kinds to include, the sheet's columns, rows and
// pitches, the margins, the whole table or one company, and the font; "S&kriv ut" prints.
class TEtikettDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TEtikettDialog(TDataFiler& module, QWidget* parent = nullptr);

    // The sheet as the dialog's controls now hold it.
    companies::LabelSheet sheet() const;
    // "S&kriv ut": stores the values, prints and closes; stays open when the printer choice is cancelled.
    void SkrivUtClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    TDataFiler& m_module;
    QList<QCheckBox*> m_kinds;
    QSpinBox* m_columns;
    QSpinBox* m_rows;
    QSpinBox* m_across;
    QSpinBox* m_down;
    QSlider* m_left;
    QSlider* m_top;
    QSlider* m_bottom;
    QCheckBox* m_wholeTable;
    QCheckBox* m_fromStart;
    QString m_fontFace = QStringLiteral("Arial");
    int m_fontSize = 10;
};

} // namespace tav
