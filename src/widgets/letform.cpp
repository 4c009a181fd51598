/*
 * Asks for a search text and tells the caller which button ended the dialog. The constructor fills
 * the controls from the last search text and the quick-search switch; each button ends the dialog
 * with its Result value through done, and ask turns that value into its return. The switch is
 * written the moment the box is toggled, while the text is written after the dialog closes,
 * however it was closed.
 */
#include "letform.h"

#include "core/searchtext.h"
#include "widgets/dialogrunner.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

TLetForm::TLetForm(QWidget* parent)
    : QDialog(parent), m_edit(new QLineEdit(this)), m_quick(new QCheckBox(u"&Hurtigsøk"_s, this))
{
    setObjectName(u"TLetForm"_s);
    setWindowTitle(u"Let etter ....."_s);

    m_edit->setObjectName(u"LetEdit"_s);
    m_edit->setMaxLength(255);
    m_edit->setMinimumWidth(260);
    m_edit->setText(lastSearchText());
    m_edit->selectAll();
    // The search text is upper case whatever is typed or pasted.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            // setText moves the cursor to the end, so its place is put back; otherwise typing in
            // the middle of the text would jump. setText does not emit textEdited, so this handler
            // is not entered again.
            const int cursor = m_edit->cursorPosition();
            m_edit->setText(upper);
            m_edit->setCursorPosition(cursor);
        }
    });

    m_quick->setObjectName(u"HurtigSok"_s);
    m_quick->setToolTip(u"Søker på sorteringskriteria der det er muligheter for hurtigsøk."_s);
    m_quick->setChecked(quickSearchSwitch());
    m_quick->setVisible(quickSearchSwitch());
    connect(m_quick, &QCheckBox::toggled, this, [](bool on) { setQuickSearchSwitch(on); });

    auto* first = new QPushButton(u"&Finn første .."_s, this);
    first->setObjectName(u"FinnForsteKnapp"_s);
    first->setDefault(true);
    auto* next = new QPushButton(u"&Neste ..."_s, this);
    next->setObjectName(u"NesteKnapp"_s);
    auto* cancel = new QPushButton(u"&Avbryt"_s, this);
    cancel->setObjectName(u"AvbrytKnapp"_s);
    connect(first, &QPushButton::clicked, this, [this] { done(FinnForste); });
    connect(next, &QPushButton::clicked, this, [this] { done(Neste); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(Avbryt); });

    auto* label = new QLabel(u"&Søk etter:"_s, this);
    label->setBuddy(m_edit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(first);
    buttons->addWidget(next);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_edit);
    layout->addWidget(m_quick);
    layout->addLayout(buttons);
}

void TLetForm::keyPressEvent(QKeyEvent* event)
{
    // F7 without modifiers does the same as the first button.
    if (event->key() == Qt::Key_F7 && event->modifiers() == Qt::NoModifier) {
        done(FinnForste);
        return;
    }
    QDialog::keyPressEvent(event); // Escape rejects: result 0
}

TLetForm::Result TLetForm::ask(QWidget* parent)
{
    TLetForm form(parent);
    const int result = runDialog(form);
    // Stored after a cancel too, so the next dialog opens with what was typed.
    setLastSearchText(form.m_edit->text());
    // Escape and closing the window give 0, which ends as Avbryt.
    if (result == Neste || result == FinnForste)
        return Result(result);
    return Avbryt;
}

} // namespace tav
