#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace tav::tools {

// The tape calculator's arithmetic: keys in, the display and the paper strip out. It works left to
// right as an adding machine does (12 + 3 × 2 gives 30), and writes each number with the operator
// pressed after it on the strip; the total follows the last number with "*".
class TapeCalculator
{
public:
    // Takes one key: a digit, "," or "." (the decimal comma), + - * / × ÷ −, "=" or "\r" (Enter),
    // "\b" (Backspace) or "\x1b" (Escape: clears the calculation, the strip stays). False for a key
    // that means nothing here.
    bool press(QChar key);

    QString display() const;
    QStringList strip() const { return m_strip; }
    void clearStrip() { m_strip.clear(); }
    // The number shown, without group separators, for the clipboard ("1234,5").
    QString resultText() const;
    bool failed() const { return !m_error.isEmpty(); }

private:
    void typeDigit(QChar digit);
    void typeComma();
    void backspace();
    void clear();
    void operate(QChar op);
    void total();
    bool apply(double value); // m_acc := m_acc <pending> value; false on a failure
    void fail(const QString& why);
    double entryValue() const;
    void startAfterTotal();

    QString m_entry; // as typed, with "," as the decimal sign
    double m_acc = 0;
    bool m_hasAcc = false;
    QChar m_pending; // null: none
    bool m_totalled = false;
    QString m_error;
    QStringList m_strip;
};

// A number in the strip's form: Norwegian decimal comma, groups of three digits, at most ten decimals
// and no trailing zeros ("1 234,5", "-0,25"); a null separator leaves the groups together.
QString formatAmount(double value, QChar groupSeparator = QLatin1Char(' '));

} // namespace tav::tools
