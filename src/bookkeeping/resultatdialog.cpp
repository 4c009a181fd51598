/*
 * A fixed-size window that sums a range of accounts and paints the result as a table. SummerClick
 * reads the two account fields, stores the department names and the sums in m_names and m_result,
 * and asks for a repaint; paintEvent and KopierClick work only from these stored values. Nothing
 * is summed until the button is pressed, and editing the range afterwards leaves the shown result
 * as it was.
 */
#include "resultatdialog.h"

#include "core/settings.h"
#include "core/waitcursor.h"
#include "data/datafiler.h"
#include "data/table/detachedcontrols.h"
#include "data/tableoperations.h"
#include "print/columntext.h"
#include "widgets/dialogrunner.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

// Top of the total row, 265: the heading at 80, eight department rows of 20 and a gap. The
// constructor places the label below it, at 293, and makes the window 333 high, so another row has
// to be counted here.
constexpr int kTotalRow = 80 + 20 * 8 + 25;

QString sumText(double sum, double percentage)
{
    return FormatNumber(12, 2, sum) + FormatNumber(8, 1, percentage) + u" %"_s;
}

} // namespace

// m_names starts with eight empty strings because paintEvent indexes all eight, also before the
// first summing.
TResultatDialog::TResultatDialog(TDataFiler& module, const QString& shownPostings, QWidget* parent)
    : QDialog(parent), m_module(module), m_names(8)
{
    setObjectName(u"ResultatDialog"_s);
    setWindowTitle(u"Resultat"_s);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    const auto label = [this](const QString& text, int x, int y) {
        auto* l = new QLabel(text, this);
        l->move(x, y);
        return l;
    };
    label(u"Fra konto"_s, 10, 8);
    label(u"Til konto"_s, 110, 8);
    m_from = new QLineEdit(u"3000"_s, this);
    m_from->setObjectName(u"FraKonto"_s);
    m_from->setGeometry(10, 26, 90, 24);
    m_to = new QLineEdit(u"3999"_s, this);
    m_to->setObjectName(u"TilKonto"_s);
    m_to->setGeometry(110, 26, 90, 24);
    auto* sum = new QPushButton(u"Summer"_s, this);
    sum->setObjectName(u"SummerKnapp"_s);
    sum->setGeometry(215, 10, 96, 26);
    // As the default button it also answers Enter in the account fields.
    sum->setDefault(true);
    auto* copy = new QPushButton(u"Kopier"_s, this);
    copy->setObjectName(u"KopierKnapp"_s);
    copy->setGeometry(215, 42, 96, 26);
    connect(sum, &QPushButton::clicked, this, &TResultatDialog::SummerClick);
    connect(copy, &QPushButton::clicked, this, &TResultatDialog::KopierClick);

    m_shown = new QLabel(this);
    m_shown->setObjectName(u"UtvalgLabel"_s);
    m_shown->setWordWrap(true);
    m_shown->setGeometry(5, kTotalRow + 28, 306, 34);
    m_shown->setText(u"Posteringer: "_s + (shownPostings.isEmpty() ? u"alle"_s : shownPostings));
    // The label has room for few lines, so the tooltip carries the whole text of a long filter.
    m_shown->setToolTip(m_shown->text());
    setFixedSize(320, kTotalRow + 68);
}

void TResultatDialog::showResult(TDataFiler& module, const QString& shownPostings, QWidget* parent)
{
    TResultatDialog dialog(module, shownPostings, parent);
    runDialog(dialog);
}

void TResultatDialog::SummerClick()
{
    table::Table& postings = m_module.PosteringTable;
    // When the table can't be opened, the former names and sums stay on the window.
    if (!postings.isOpen() && !tableops::openTable(postings))
        return;
    bool ok = false;
    // An empty or non-numeric field opens its end of the range: the lower becomes 0 and the upper
    // 99999, so clearing both sums accounts 0 to 99999.
    int from = m_from->text().trimmed().toInt(&ok);
    if (!ok)
        from = 0;
    int to = m_to->text().trimmed().toInt(&ok);
    if (!ok)
        to = 99999;
    WaitCursor wait;
    // Read anew at each summing, so names changed in the settings show up with the next result.
    for (int i = 0; i < 8; ++i)
        m_names[i] = settings().readString(u"Avdeling"_s + QString::number(i + 1)).left(40);
    // Cleared before the attempt, so a failed summing can't leave the old sums standing as the
    // result of the new range.
    m_result = {};
    tableops::attempt(postings, u"Kan ikke summere kontoene"_s, [&] {
        table::DetachedControls detached(postings);
        m_result = bookkeeping::accountResult(postings, from, to);
    });
    // Only schedules paintEvent; a widget is painted from there, not from a click handler.
    update();
}

void TResultatDialog::KopierClick()
{
    QGuiApplication::clipboard()->setText(bookkeeping::resultCopyLines(m_result).join(u'\n'));
}

// Drawn from the stored sums on every paint, so a covered or resized window shows the result again.
void TResultatDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    const QFont arial(u"Arial"_s, 9);
    const QFont courier(u"Courier New"_s, 9);
    const auto text = [&p](int x, int y, const QFont& font, const QString& s) {
        p.setFont(font);
        // The width shrinks with x, so the text is clipped at the table's right edge, 310.
        p.drawText(QRect(x, y, 310 - x, 19), Qt::AlignLeft | Qt::AlignVCenter, s);
    };
    p.setPen(Qt::black);
    p.setBrush(Qt::yellow);
    p.drawRect(5, 79, 306, 20);
    text(10, 80, arial, u"Avdeling"_s);
    text(160, 80, arial, u"Sum"_s);
    p.drawLine(105, 79, 105, 99);
    p.setBrush(Qt::NoBrush);
    // Rows count from 1 because the heading takes the place of row 0: row 3 lies at 80 + 60 = 140
    // and shows index 2 of the names and sums.
    for (int r = 1; r <= 8; ++r) {
        const int y = 80 + 20 * r;
        p.fillRect(6, y, 304, 19, Qt::white);
        p.drawLine(5, y - 1, 5, y + 19);
        p.drawLine(5, y + 19, 310, y + 19);
        p.drawLine(310, y - 1, 310, y + 19);
        p.drawLine(105, y - 1, 105, y + 19);
        text(10, y, arial, m_names[r - 1]);
        text(110, y, courier, sumText(m_result.sums[size_t(r - 1)], m_result.percentages[size_t(r - 1)]));
    }
    const int y = kTotalRow;
    p.drawRect(5, y - 1, 306, 20);
    p.drawLine(105, y - 1, 105, y + 19);
    text(10, y, arial, u"Totalt"_s);
    // Index 8 holds the total, after the departments at 0 to 7.
    text(110, y, courier, sumText(m_result.sums[8], m_result.percentages[8]));
}

} // namespace tav
