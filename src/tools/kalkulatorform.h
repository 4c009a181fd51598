#pragma once

#include "tapecalculator.h"

#include <QWidget>

class QLineEdit;
class QListWidget;

namespace tav {

// The tape calculator "Kalkulator": a display, the paper strip of the lines entered and a key pad.
// Keyboard first: digits, + - * / (× ÷), Enter, Backspace, Escape to clear; Ctrl+C copies the result.
// A tool window beside the caller (not modal).
class TKalkulatorForm : public QWidget
{
    Q_OBJECT

public:
    explicit TKalkulatorForm(QWidget* parent = nullptr);

    // One key as the keyboard gives it; false when it means nothing to the calculator.
    bool pressKey(QChar key);
    QString displayText() const;
    QStringList stripLines() const { return m_calc.strip(); }

    void copyResult();
    void copyStrip();
    void printStrip();
    void clearStrip();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildKeys();
    void refresh();

    tools::TapeCalculator m_calc;
    QLineEdit* m_display;
    QListWidget* m_strip;
    bool m_placed = false;
};

} // namespace tav
