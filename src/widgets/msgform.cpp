/*
 * Lays out one fixed-size dialog by hand for each request and reports which button closed it. run
 * ties the steps together: setUp clears the last answer and picks the message or the search
 * layout, runDialog shows the window, and answer reads the controls. Because the same widgets
 * serve every request, each layout sets the visibility, texts and places of what it uses and hides
 * the rest; a widget added to one must be handled in the other.
 */
#include "msgform.h"

#include "dialogrunner.h"

#include "core/messagelayout.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

namespace tav {

namespace {
constexpr int kLabelTop = 6;
constexpr int kLineHeight = 16;
constexpr int kInputHeight = 22;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

// The search text is always upper case, whatever is typed or pasted.
class UpperCaseValidator final : public QValidator
{
public:
    using QValidator::QValidator;
    // A validator may rewrite the input it is given, so the line edit takes over the upper-case
    // text; nothing is refused.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};
} // namespace

TMsgForm::TMsgForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TMsgForm"));
    setWindowTitle(QStringLiteral("Melding"));
    for (int i = 0; i < 3; ++i) {
        m_labels[i] = new QLabel(this);
        m_labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        m_labels[i]->setAlignment(Qt::AlignCenter);
    }
    m_input = new QLineEdit(this);
    m_input->setObjectName(QStringLiteral("Edit1"));
    m_input->setMaxLength(255);
    m_yes = new QPushButton(QStringLiteral("Ja"), this);
    m_yes->setObjectName(QStringLiteral("JaKnapp"));
    m_no = new QPushButton(QStringLiteral("Nei"), this);
    m_no->setObjectName(QStringLiteral("NeiKnapp"));
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("OkKnapp"));
    for (QPushButton* b : {m_yes, m_no, m_ok}) {
        // Without a default button, Enter in the input reaches choose through returnPressed alone,
        // and not through a button click as well.
        b->setAutoDefault(false);
        b->resize(kButtonWidth, kButtonHeight);
    }
    m_searchLabel = new QLabel(QStringLiteral("Søkekriterie"), this);
    m_searchLabel->setObjectName(QStringLiteral("SokLabel"));
    m_quickSearch = new QCheckBox(QStringLiteral("Hurtigsøk"), this);
    m_quickSearch->setObjectName(QStringLiteral("Hurtigsok"));
    m_fromStart = new QCheckBox(QStringLiteral("Søk fra start"), this);
    m_fromStart->setObjectName(QStringLiteral("SokFraStart"));

    connect(m_yes, &QPushButton::clicked, this, [this] { choose(0); });
    connect(m_ok, &QPushButton::clicked, this, [this] { choose(0); });
    connect(m_no, &QPushButton::clicked, this, [this] { choose(1); });
    connect(m_input, &QLineEdit::returnPressed, this, [this] { choose(0); });
}

// Button 0 is yes, ok or Enter in the input; 1 is no. The number is noted before done closes the
// dialog, since answer reads it afterwards.
void TMsgForm::choose(int button)
{
    m_button = button;
    done(button == 0 ? Accepted : Rejected);
}

void TMsgForm::setUp(const PromptRequest& request)
{
    // Stays -1 when the window is closed without a button, for example with Escape. Without the
    // reset, a reused window would report the choice made for the request before.
    m_button = -1;
    setWindowTitle(request.caption);
    m_search = request.kind == PromptKind::Search;
    if (m_search)
        setUpSearch(request);
    else
        setUpMessage(request);
}

void TMsgForm::setUpMessage(const PromptRequest& request)
{
    const bool input = request.kind == PromptKind::Input;
    // An input request has the yes and no buttons as well; information and errors have the single
    // ok button.
    const bool twoButtons = input || request.kind == PromptKind::Question;
    const MessageKind kind = input                                  ? MessageKind::Input
                             : request.kind == PromptKind::Question ? MessageKind::Question
                             : request.kind == PromptKind::Error    ? MessageKind::Error
                                                                    : MessageKind::Information;
    // In the input kind the third text is the field's preset; its width still counts.
    const QString third = input ? request.input : request.texts.value(2);
    const QFontMetrics fm = fontMetrics();
    const MessageLayout layout =
        messageLayout(kind, {fm.horizontalAdvance(request.texts.value(0)),
                             fm.horizontalAdvance(request.texts.value(1)), fm.horizontalAdvance(third)});

    for (int i = 0; i < 3; ++i) {
        m_labels[i]->setText(i == 2 ? third : request.texts.value(i));
        // The labels span the full width and centre their text; their tops are 6, 22 and 38.
        m_labels[i]->setGeometry(0, kLabelTop + i * kLineHeight, layout.width, kLineHeight);
        m_labels[i]->setVisible(!(input && i == 2));
    }
    // The validator of an earlier search is taken off before the preset goes in, or the preset
    // would turn upper case.
    m_input->setValidator(nullptr);
    m_input->setText(request.input);
    m_input->setGeometry((layout.width - layout.inputWidth) / 2, layout.inputTop, layout.inputWidth,
                         kInputHeight);
    m_input->setVisible(input);
    m_searchLabel->hide();
    m_quickSearch->hide();
    m_fromStart->hide();

    // Yes and ok both take the first caption of the request; which of them is seen depends on the
    // kind.
    m_yes->setText(request.buttons.value(0, QStringLiteral("Ja")));
    m_no->setText(request.buttons.value(1, QStringLiteral("Nei")));
    m_ok->setText(request.buttons.value(0, QStringLiteral("Ok")));
    m_yes->setVisible(twoButtons);
    m_no->setVisible(twoButtons);
    m_ok->setVisible(!twoButtons);
    // Without an input the buttons start at 6 + 48 + 10 = 64, and the window is 64 + 25 + 10 = 99
    // high.
    const int buttonsTop = input ? layout.inputTop + kInputHeight + 10 : kLabelTop + 3 * kLineHeight + 10;
    // The size comes first, because placeButtons reads width().
    setFixedSize(layout.width, buttonsTop + kButtonHeight + 10);
    placeButtons(buttonsTop);
    (input ? static_cast<QWidget*>(m_input) : twoButtons ? m_yes : m_ok)->setFocus();
}

void TMsgForm::setUpSearch(const PromptRequest& request)
{
    const int width = request.details.value(QStringLiteral("width"), kSearchWindowWidth).toInt();
    for (QLabel* l : m_labels)
        l->hide();
    m_searchLabel->setGeometry((width - kSearchInputWidth) / 2, kLabelTop, kSearchInputWidth, kLineHeight);
    m_searchLabel->show();
    m_input->setValidator(new UpperCaseValidator(m_input));
    m_input->setText(request.input.toUpper());
    m_input->setGeometry((width - kSearchInputWidth) / 2, kSearchInputTop, kSearchInputWidth, kInputHeight);
    m_input->show();
    const int boxTop = kSearchInputTop + kInputHeight + 6;
    m_quickSearch->setGeometry(m_input->x(), boxTop, kSearchInputWidth, 20);
    m_fromStart->setGeometry(m_input->x(), boxTop + 20, kSearchInputWidth, 20);
    // A missing detail leaves the box unchecked; answer returns the state under the same keys.
    m_quickSearch->setChecked(request.details.value(QStringLiteral("Hurtigsøk")).toBool());
    m_fromStart->setChecked(request.details.value(QStringLiteral("Søk fra start")).toBool());
    m_quickSearch->show();
    m_fromStart->show();

    m_yes->setText(request.buttons.value(0, QStringLiteral("Søk")));
    m_no->setText(request.buttons.value(1, QStringLiteral("Avbryt")));
    m_yes->show();
    m_no->show();
    m_ok->hide();
    // Two boxes of 20 and a gap of 10: the buttons start 22 + 6 + 50 = 78 below the top of the
    // input.
    const int buttonsTop = boxTop + 50;
    setFixedSize(width, buttonsTop + kButtonHeight + 10);
    placeButtons(buttonsTop);
    m_input->setFocus();
}

void TMsgForm::placeButtons(int top)
{
    const int w = width();
    m_ok->move(okButtonLeft(w, kButtonWidth), top);
    m_yes->move(yesButtonLeft(w, kButtonWidth), top);
    m_no->move(noButtonLeft(w), top);
}

PromptAnswer TMsgForm::answer() const
{
    PromptAnswer a;
    a.button = m_button;
    // Filled for every kind: where the input is hidden, this is the text that came with the
    // request.
    a.input = m_input->text();
    if (m_search)
        a.details = {{QStringLiteral("Hurtigsøk"), m_quickSearch->isChecked()},
                     {QStringLiteral("Søk fra start"), m_fromStart->isChecked()}};
    return a;
}

PromptAnswer TMsgForm::run(const PromptRequest& request)
{
    setUp(request);
    runDialog(*this);
    return answer();
}

} // namespace tav
