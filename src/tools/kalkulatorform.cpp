/*
 * Puts a window around one TapeCalculator, which holds all calculation state. Pad buttons and the
 * keyboard are both reduced to single characters and sent through pressKey, and each accepted key
 * redraws the display and the strip from the calculator. The child widgets take no focus, so
 * typing reaches the form itself wherever the user last clicked. The window's placement is
 * restored at the first show and stored at each close.
 */
#include "kalkulatorform.h"

#include "stripprint.h"
#include "widgets/windowgeometry.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

const QString kWindowName = u"KALKULATOR"_s;

// Turns a key press into the character the pad would send: both Enter keys give a carriage return,
// and Escape and Delete both give the clear character. Other keys give the first character of
// their text, or a null character if they have none, as with a lone Shift.
QChar keyOf(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return u'\r';
    case Qt::Key_Backspace:
        return u'\b';
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return QChar(0x1b);
    default:
        return event.text().isEmpty() ? QChar() : event.text().at(0);
    }
}

} // namespace

// Qt::Window makes this a separate top-level window even when it has a parent, which still owns
// and deletes it.
TKalkulatorForm::TKalkulatorForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(u"TKalkulatorForm"_s);
    setWindowTitle(u"Kalkulator"_s);
    // The form has to accept focus itself, because none of its children do and keyPressEvent would
    // otherwise get no keys.
    setFocusPolicy(Qt::StrongFocus);

    m_display = new QLineEdit(this);
    m_display->setObjectName(u"Display"_s);
    m_display->setReadOnly(true);
    m_display->setFocusPolicy(Qt::NoFocus);
    m_display->setAlignment(Qt::AlignRight);
    QFont big = m_display->font();
    big.setPointSize(16);
    big.setBold(true);
    m_display->setFont(big);

    m_strip = new QListWidget(this);
    m_strip->setObjectName(u"Strimmel"_s);
    m_strip->setFocusPolicy(Qt::NoFocus);
    m_strip->setFont(QFont(u"Courier New"_s, 11));
    m_strip->setSelectionMode(QAbstractItemView::NoSelection);
    m_strip->setMinimumHeight(160);

    const auto button = [this](const QString& text, const QString& name, const QString& tip, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        // A button that took focus on a click would receive the following keystrokes instead of
        // the form.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    auto* commands = new QHBoxLayout;
    commands->addWidget(button(u"Kopier &resultat"_s, u"KopierResultat"_s,
                               u"Kopierer resultatet til utklippstavlen (Ctrl+C)"_s,
                               &TKalkulatorForm::copyResult));
    commands->addWidget(button(u"Kopier &strimmel"_s, u"KopierStrimmel"_s,
                               u"Kopierer strimmelen til utklippstavlen"_s, &TKalkulatorForm::copyStrip));
    commands->addWidget(
        button(u"Skriv &ut"_s, u"SkrivUt"_s, u"Skriver ut strimmelen"_s, &TKalkulatorForm::printStrip));
    commands->addWidget(
        button(u"&Tøm strimmel"_s, u"TomStrimmel"_s, u"Tømmer strimmelen"_s, &TKalkulatorForm::clearStrip));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_display);
    layout->addWidget(m_strip, 1);
    layout->addWidget(buildKeys());
    layout->addLayout(commands);
    resize(420, 560);
    refresh();
}

QWidget* TKalkulatorForm::buildKeys()
{
    auto* pad = new QWidget(this);
    auto* grid = new QGridLayout(pad);
    grid->setContentsMargins(0, 0, 0, 0);
    // One pad button: its caption, the character it sends, and its cell and span in the grid.
    // Caption and character can differ, as with the typographic minus sign that sends a plain
    // hyphen.
    struct Key
    {
        QString text;
        QChar key;
        int row, column, rows, columns;
    };
    // The grid has five rows and four columns. The equals key starts at row 3, column 3 and spans
    // two rows, and the zero spans columns 0 and 1 of row 4, which puts the comma in column 2.
    const Key keys[] = {
        {u"C"_s, QChar(0x1b), 0, 0, 1, 1},   {u"←"_s, u'\b', 0, 1, 1, 1}, {u"÷"_s, QChar(0x00F7), 0, 2, 1, 1},
        {u"×"_s, QChar(0x00D7), 0, 3, 1, 1}, {u"7"_s, u'7', 1, 0, 1, 1},  {u"8"_s, u'8', 1, 1, 1, 1},
        {u"9"_s, u'9', 1, 2, 1, 1},          {u"−"_s, u'-', 1, 3, 1, 1},  {u"4"_s, u'4', 2, 0, 1, 1},
        {u"5"_s, u'5', 2, 1, 1, 1},          {u"6"_s, u'6', 2, 2, 1, 1},  {u"+"_s, u'+', 2, 3, 1, 1},
        {u"1"_s, u'1', 3, 0, 1, 1},          {u"2"_s, u'2', 3, 1, 1, 1},  {u"3"_s, u'3', 3, 2, 1, 1},
        {u"="_s, u'\r', 3, 3, 2, 1},         {u"0"_s, u'0', 4, 0, 1, 2},  {u","_s, u',', 4, 2, 1, 1},
    };
    QFont font = pad->font();
    font.setPointSize(12);
    for (const Key& k : keys) {
        auto* b = new QPushButton(k.text, pad);
        b->setFont(font);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(34);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Copied so that the handler can capture it by value; the key table is a local array and
        // is gone when the user clicks.
        const QChar key = k.key;
        connect(b, &QPushButton::clicked, this, [this, key] { pressKey(key); });
        grid->addWidget(b, k.row, k.column, k.rows, k.columns);
    }
    return pad;
}

bool TKalkulatorForm::pressKey(QChar key)
{
    // A key the calculator refuses leaves the screen untouched, and the false result lets
    // keyPressEvent pass the event on.
    if (!m_calc.press(key))
        return false;
    refresh();
    return true;
}

QString TKalkulatorForm::displayText() const
{
    return m_display->text();
}

void TKalkulatorForm::refresh()
{
    m_display->setText(m_calc.display());
    const QStringList lines = m_calc.strip();
    // The strip is rebuilt from the calculator's lines each time, so the list cannot drift from
    // the calculation. Giving the list as parent both adds the item and hands over its ownership.
    m_strip->clear();
    for (const QString& line : lines) {
        auto* item = new QListWidgetItem(line, m_strip);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_strip->scrollToBottom();
}

void TKalkulatorForm::copyResult()
{
    QApplication::clipboard()->setText(m_calc.resultText());
}

void TKalkulatorForm::copyStrip()
{
    // Each line ends with a newline, the last one included: two lines a and b are copied as a,
    // newline, b, newline.
    QApplication::clipboard()->setText(m_calc.strip().join(u'\n') + u'\n');
}

void TKalkulatorForm::printStrip()
{
    tools::printStrip(m_calc.strip());
}

void TKalkulatorForm::clearStrip()
{
    m_calc.clearStrip();
    refresh();
}

void TKalkulatorForm::keyPressEvent(QKeyEvent* event)
{
    // Tested before the modifier check below, which would send Ctrl+C to the base class.
    if (event->matches(QKeySequence::Copy)) {
        copyResult();
        return;
    }
    // With Ctrl or Alt held, the condition is already true and pressKey is not called, so a
    // shortcut cannot enter a digit. Keys that are not used go to the base class, which lets the
    // event travel on.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier) || !pressKey(keyOf(*event)))
        QWidget::keyPressEvent(event);
}

void TKalkulatorForm::showEvent(QShowEvent* event)
{
    // Only the first show restores the stored placement; a window hidden and shown again stays
    // where the user left it.
    if (!m_placed) {
        m_placed = true;
        restoreWindow(this, kWindowName);
    }
    QWidget::showEvent(event);
}

void TKalkulatorForm::closeEvent(QCloseEvent* event)
{
    storeWindow(this, kWindowName);
    QWidget::closeEvent(event);
}

} // namespace tav
