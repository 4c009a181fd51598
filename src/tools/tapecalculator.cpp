/*
 * Turns single key presses into a running calculation and a list of strip lines. press() sorts the
 * key to one handler; digits and the comma build m_entry as text, while operators and "=" convert
 * that text, write it to the strip and hand it to apply(). An operator is held in m_pending until
 * the next number is complete, which gives the strict left-to-right order. A failure empties the
 * calculation but leaves the strip and an error text, and the error is shown until a further key
 * clears it.
 */
#include "tapecalculator.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace tav::tools {

namespace {

constexpr int kMaxDigits = 15; // what a double holds exactly
const QChar kPlus = u'+';
const QChar kMinus = QChar(0x2212);
const QChar kTimes = QChar(0x00D7);
const QChar kDivide = QChar(0x00F7);

// The strip's operator for a typed one; null for anything else.
QChar operatorOf(QChar key)
{
    switch (key.unicode()) {
    case u'+':
        return kPlus;
    case u'-':
    case 0x2212:
        return kMinus;
    case u'*':
    case u'x':
    case 0x00D7:
        return kTimes;
    case u'/':
    case 0x00F7:
        return kDivide;
    default:
        return QChar();
    }
}

QString line(double value, QChar mark)
{
    return formatAmount(value) + u' ' + mark;
}

} // namespace

// Formats with ten decimals, strips trailing zeros, then groups the whole part from the right. For
// 1234.5 the text "1234.5000000000" becomes "1234.5"; the separator goes in at index 1, and the
// result is "1 234,5".
QString formatAmount(double value, QChar groupSeparator)
{
    QString text = QString::number(value, 'f', 10);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    // A tiny negative value such as -0.00000000001 rounds to "-0.0000000000"; with the sign
    // already removed it comes out as a plain "0".
    if (text == u"0"_s)
        return text; // no "-0"
    const qsizetype point = text.indexOf(u'.');
    QString whole = point < 0 ? text : text.left(point);
    const QString decimals = point < 0 ? QString() : text.mid(point + 1);
    if (!groupSeparator.isNull())
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, groupSeparator);
    return (negative ? u"-"_s : QString()) + whole + (decimals.isEmpty() ? QString() : u',' + decimals);
}

bool TapeCalculator::press(QChar key)
{
    // isDigit() also accepts the digits of other scripts, so the limit of 128 keeps the entry to
    // 0-9.
    if (key.isDigit() && key.unicode() < 128) {
        typeDigit(key);
    } else if (key == u',' || key == u'.') {
        typeComma();
    } else if (key == u'\b') {
        backspace();
    } else if (key == QChar(0x1b)) {
        clear();
    } else if (key == u'=' || key == u'\r' || key == u'\n') {
        total();
    } else if (const QChar op = operatorOf(key); !op.isNull()) {
        operate(op);
    } else {
        return false;
    }
    return true;
}

// An error goes before a typed number, and a typed number before the accumulated value; an empty
// calculator shows 0.
QString TapeCalculator::display() const
{
    if (!m_error.isEmpty())
        return m_error;
    if (!m_entry.isEmpty())
        return m_entry;
    return formatAmount(m_hasAcc ? m_acc : 0);
}

QString TapeCalculator::resultText() const
{
    if (!m_error.isEmpty())
        return QString();
    if (!m_entry.isEmpty())
        return m_entry;
    return formatAmount(m_hasAcc ? m_acc : 0, QChar());
}

void TapeCalculator::startAfterTotal()
{
    // A number typed after a total starts a new calculation; an error is cleared by any key.
    if (m_totalled || !m_error.isEmpty()) {
        m_hasAcc = false;
        m_acc = 0;
        m_pending = QChar();
        m_totalled = false;
        m_error.clear();
    }
}

void TapeCalculator::typeDigit(QChar digit)
{
    startAfterTotal();
    // Only digits count towards the limit, not the comma. A digit beyond the fifteenth is dropped,
    // yet press() still returns true.
    qsizetype digits = 0;
    for (QChar c : m_entry)
        digits += c.isDigit() ? 1 : 0;
    if (digits >= kMaxDigits)
        return;
    if (m_entry == u"0"_s)
        m_entry.clear(); // no leading zeros
    m_entry += digit;
}

void TapeCalculator::typeComma()
{
    startAfterTotal();
    if (m_entry.contains(u','))
        return;
    m_entry += m_entry.isEmpty() ? u"0,"_s : u","_s;
}

void TapeCalculator::backspace()
{
    // After an error, Backspace only removes the message; fail() has emptied the entry already.
    if (!m_error.isEmpty()) {
        m_error.clear();
        return;
    }
    m_entry.chop(1);
}

void TapeCalculator::clear()
{
    m_entry.clear();
    m_acc = 0;
    m_hasAcc = false;
    m_pending = QChar();
    m_totalled = false;
    m_error.clear();
}

double TapeCalculator::entryValue() const
{
    QString text = m_entry;
    text.replace(u',', u'.');
    return text.toDouble();
}

// Puts the reason on the strip and resets everything else, so the next number starts afresh.
void TapeCalculator::fail(const QString& why)
{
    m_strip << why;
    m_error = why;
    m_entry.clear();
    m_acc = 0;
    m_hasAcc = false;
    m_pending = QChar();
    m_totalled = false;
}

// Without an accumulator or a pending operator the value itself becomes the result. For 12 + 3 × 2
// =, the calls store 12, then 12 + 3 = 15, then 15 × 2 = 30. On false, fail() has already reset
// the state, and the caller must stop there.
bool TapeCalculator::apply(double value)
{
    double result = value;
    if (m_hasAcc && !m_pending.isNull()) {
        if (m_pending == kPlus)
            result = m_acc + value;
        else if (m_pending == kMinus)
            result = m_acc - value;
        else if (m_pending == kTimes)
            result = m_acc * value;
        else if (value == 0) {
            fail(u"Kan ikke dele med null"_s);
            return false;
        } else {
            result = m_acc / value;
        }
    }
    // Catches overflow to infinity, so m_acc holds only finite numbers.
    if (!std::isfinite(result)) {
        fail(u"For stort tall"_s);
        return false;
    }
    m_acc = result;
    m_hasAcc = true;
    return true;
}

void TapeCalculator::operate(QChar op)
{
    if (!m_error.isEmpty())
        m_error.clear();
    // Clearing the flag keeps the total as the left operand; otherwise the next digit would make
    // startAfterTotal() discard it.
    m_totalled = false;
    if (!m_entry.isEmpty()) {
        const double value = entryValue();
        m_strip << line(value, op);
        m_entry.clear();
        // The operator just pressed must not become pending after a failure.
        if (!apply(value))
            return;
    } else if (!m_hasAcc) {
        m_strip << line(0, op); // an operator first works on nought
        m_acc = 0;
        m_hasAcc = true;
    } else if (!m_pending.isNull()) {
        // A second operator in a row corrects the first.
        m_strip.last().chop(1);
        m_strip.last() += op;
    } else {
        m_strip << line(m_acc, op); // going on from a total
    }
    m_pending = op;
}

void TapeCalculator::total()
{
    if (!m_error.isEmpty() || (m_entry.isEmpty() && !m_hasAcc))
        return;
    if (!m_entry.isEmpty()) {
        const double value = entryValue();
        m_strip << line(value, u'=');
        m_entry.clear();
        if (!apply(value))
            return;
    } else if (m_totalled) {
        return; // the total stands on the strip already
    }
    // With no number after the last operator, the accumulator is the total: "12 + =" gives 12.
    // Clearing m_pending lets a following operator go on from the total instead of correcting the
    // old one.
    m_strip << line(m_acc, u'*');
    m_pending = QChar();
    m_totalled = true;
}

} // namespace tav::tools
