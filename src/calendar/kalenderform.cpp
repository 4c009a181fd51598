/*
 * Runs the week calendar dialog and the import built on it. The form owns m_board, which the
 * KalenderBoard widget paints into by reference; the buttons only set the widget's mode, mask and
 * grid or the board's resolution, and the spin box picks the week shown. Closing goes through
 * done(), which on acceptance turns the painted weeks into m_plan. importIntoHours() wraps this:
 * it commits the current hours record, fills in captions, heading, year and week, runs the dialog
 * and passes the plan on. install() makes that reachable from the window openers.
 */
#include "kalenderform.h"

#include "boardpainter.h"
#include "core/appstate.h"
#include "core/messages.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/filtervalues.h"
#include "data/rules/lastentry.h"
#include "data/rules/publicholidays.h"
#include "data/tableoperations.h"
#include "kalenderboard.h"
#include "weekdates.h"
#include "weekplanimport.h"
#include "widgets/dialogrunner.h"
#include "widgets/windowgeometry.h"
#include "widgets/windowopeners.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace tav {

using namespace calendar;

namespace {

// Restoring in showEvent() and storing in done() must use the same key, or the window's place is
// lost between openings.
const QString kWindowRecord = u"KALENDER"_s;
constexpr int kVisibleHours = 16; // the panel shows most of a day; the scroll bar moves it an hour a step

const QColor kHolidayRed(200, 0, 0);

// The weekday and date over each day column of the week shown; a public holiday or one of the firm's
// days off in red with its name (whole in the tooltip when the column is too narrow for it).
class DayHeader : public QWidget
{
public:
    // The date function is kept and asked again at every paint and tooltip, so after a change of
    // week or year the header needs no more than an update().
    DayHeader(const std::function<QDate(int)>& dateOf, QWidget* parent) : QWidget(parent), m_dateOf(dateOf)
    {
        setObjectName(u"DagHode"_s);
        // As wide as the board, so that both can place their columns by dayCenter() and stay in
        // line.
        setFixedSize(kBoardWidth, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        QFont f = font();
        f.setPointSize(8);
        QFont small = f;
        small.setPointSize(7);
        for (int day = 1; day <= kDays; ++day) {
            const QRect box = dayBox(day);
            const QDate date = m_dateOf(day);
            const QString holiday = rules::holidayName(date, rules::holidaySettings());
            if (!holiday.isEmpty())
                p.fillRect(box.adjusted(1, 1, -1, -1), QColor(255, 222, 222));
            // A holiday takes precedence over the weekend's darker red, which covers days 6 and 7.
            p.setPen(!holiday.isEmpty() ? kHolidayRed
                     : day >= 6         ? QColor(160, 0, 0)
                                        : palette().windowText().color());
            // Set anew for each day, because a holiday leaves the small font behind in the
            // painter.
            p.setFont(f);
            p.drawText(box.adjusted(0, 1, 0, -13), Qt::AlignCenter,
                       weekdayName(day).left(3) + u"\n"_s + date.toString(u"dd.MM"_s));
            if (holiday.isEmpty())
                continue;
            p.setFont(small);
            // Of the header's 40 rows the weekday and date use 1 to 26 and the name 27 to 38, so
            // the two texts don't overlap.
            const QRect nameBox(box.left() + 1, box.bottom() - 12, box.width() - 2, 12);
            p.drawText(nameBox, Qt::AlignCenter,
                       QFontMetrics(small).elidedText(holiday, Qt::ElideRight, nameBox.width()));
        }
    }

    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::ToolTip)
            return QWidget::event(e);
        const auto* help = static_cast<QHelpEvent*>(e);
        for (int day = 1; day <= kDays; ++day) {
            if (!dayBox(day).contains(help->pos()))
                continue;
            const QDate date = m_dateOf(day);
            const QString holiday = rules::holidayName(date, rules::holidaySettings());
            if (!holiday.isEmpty()) {
                QToolTip::showText(help->globalPos(), holiday + u" "_s + dateText(date), this);
                return true;
            }
        }
        // Between the columns or on an ordinary day an earlier holiday's tooltip must not linger.
        // The ignored event may still go on to the parent.
        QToolTip::hideText();
        e->ignore();
        return true;
    }

private:
    // The same 48 pixels that drawDay() clears for a day, from 27 left of the reference column to
    // 20 right of it.
    QRect dayBox(int day) const { return {dayCenter(day) - 27, 0, 48, height()}; }

    std::function<QDate(int)> m_dateOf;
};

QLabel* infoLabel(QWidget* parent, const QString& name, const QString& text = QString())
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumHeight(18);
    return l;
}

} // namespace

TKalenderForm::TKalenderForm(QWidget* parent) : QDialog(parent), m_year(QDate::currentDate().year())
{
    setObjectName(u"KalenderForm"_s);
    setWindowTitle(u"Ukeoversikt"_s);

    // The board first: the panels' buttons set it up as they are made.
    m_viewport = new QWidget(this);
    m_viewport->setObjectName(u"Panel"_s);
    // Shows 16 * 24 = 384 pixel rows of the taller board. The board is a child of this widget, so
    // what lies outside is clipped and scrolling is only a move of the child.
    m_viewport->setFixedSize(kBoardWidth, kVisibleHours * 24);
    m_image = new KalenderBoard(m_board, m_viewport);
    m_image->installEventFilter(this);

    auto* row = new QHBoxLayout(this);
    // The board has a size of its own; a restored place moves the window but never stretches it.
    row->setSizeConstraint(QLayout::SetFixedSize);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(4);
    row->addWidget(makeLeftPanel());

    auto* middle = new QVBoxLayout;
    middle->setSpacing(0);
    // The function reads m_week, which makeRightPanel() creates further down. That works because
    // the header calls it only when painting or showing a tooltip, after the constructor is done;
    // don't call it earlier.
    m_dayHeader = new DayHeader([this](int day) { return dateOfDay(m_year, shownWeek(), day); }, this);
    middle->addWidget(m_dayHeader);
    middle->addWidget(m_viewport);
    middle->addStretch();
    row->addLayout(middle);
    row->addWidget(makeRightPanel());

    connect(m_image, &KalenderBoard::hovered, this, &TKalenderForm::showHover);
    // Pressed toggles must read as pressed at a glance: they are the pen the board paints with.
    setStyleSheet(
        u"QToolButton:checked { background: #a9c8ee; border: 1px solid #2f68b0; border-radius: 2px; }"_s);
    // The scroll bar got its value before its signal was connected, so the board has not been
    // moved yet.
    scrollTo(m_scroll->value());
    updateMask();
    // An empty list gives all eight markers their number as caption and, unlike toggle(), a
    // tooltip as well.
    setMarkerCaptions({});
}

TKalenderForm::~TKalenderForm() = default;

// Makes a checkable button and adds it to the parent's layout, which must therefore exist already.
// A marker of 0 means a plain text button; 1 .. 8 adds a swatch in the colour the board paints
// with.
QToolButton* TKalenderForm::toggle(QWidget* parent, const QString& name, const QString& text, int marker)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setCheckable(true);
    b->setFixedSize(170, 25);
    b->setToolButtonStyle(marker > 0 ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextOnly);
    if (marker > 0) {
        QPixmap swatch(14, 14);
        swatch.fill(markerColour(marker));
        QPainter p(&swatch);
        p.setPen(Qt::black);
        p.drawRect(0, 0, 13, 13);
        b->setIcon(QIcon(swatch));
    }
    parent->layout()->addWidget(b);
    return b;
}

QWidget* TKalenderForm::makeLeftPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(u"VenstrePanel"_s);
    panel->setFixedWidth(170);
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);

    m_paa = toggle(panel, u"PaaKnapp"_s, u"Tegn"_s, 0);
    m_paa->setToolTip(u"Maler markeringene på tavla"_s);
    QToolButton* slett = toggle(panel, u"SlettKnapp"_s, u"Visk ut"_s, 0);
    slett->setToolTip(u"Visker ut alt utenom markeringene som er valgt"_s);
    // The group is exclusive, so choosing one mode releases the other, and listening to m_paa
    // alone tells the board about both.
    auto* mode = new QButtonGroup(panel);
    mode->addButton(m_paa);
    mode->addButton(slett);
    // Checked before the connection is made, so the board isn't told; its own starting mode is
    // painting too, and the two must stay equal.
    m_paa->setChecked(true);
    connect(m_paa, &QToolButton::toggled, this, [this](bool on) { m_image->setPainting(on); });
    col->addSpacing(6);

    const QString names[] = {u"SKnapp"_s, u"Bknapp"_s, u"RKnapp"_s, u"GKnapp"_s,
                             u"YKnapp"_s, u"LKnapp"_s, u"MKnapp"_s, u"OKnapp"_s};
    // The markers are in no group: several can be down at once, and then they are painted
    // together.
    for (int m = 0; m < 8; ++m) {
        m_markers[size_t(m)] = toggle(panel, names[m], QString::number(m + 1), m + 1);
        connect(m_markers[size_t(m)], &QToolButton::toggled, this, &TKalenderForm::updateMask);
    }
    // All eight buttons exist by now, and this one's toggled signal runs updateMask(), giving the
    // mask 1.
    m_markers[0]->setChecked(true);
    col->addStretch();
    return panel;
}

QWidget* TKalenderForm::makeRightPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(u"HoyrePanel"_s);
    panel->setFixedWidth(96);
    auto* outer = new QHBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);
    m_scroll = new QScrollBar(Qt::Vertical, panel);
    m_scroll->setObjectName(u"ScrollBar1"_s);
    // The last position is 24 - 16 = 8, where the view runs from 08:00 to midnight; it is also the
    // starting position.
    m_scroll->setRange(0, 24 - kVisibleHours);
    m_scroll->setPageStep(4);
    m_scroll->setValue(8);
    connect(m_scroll, &QScrollBar::valueChanged, this, &TKalenderForm::scrollTo);
    outer->addWidget(m_scroll);

    auto* col = new QVBoxLayout;
    col->setSpacing(3);
    outer->addLayout(col);
    m_yearLabel = infoLabel(panel, u"AarLabel"_s);
    QFont bold = m_yearLabel->font();
    bold.setBold(true);
    m_yearLabel->setFont(bold);
    col->addWidget(m_yearLabel);
    col->addWidget(infoLabel(panel, u"UkeLabel"_s, u"Ukenr."_s));
    m_week = new QSpinBox(panel);
    m_week->setObjectName(u"UkeEdit"_s);
    // Week 0 can be chosen too; the week numbers passed to the board count from 0.
    m_week->setRange(0, kWeeks - 1);
    m_week->setValue(1);
    connect(m_week, &QSpinBox::valueChanged, this, &TKalenderForm::redraw);
    col->addWidget(m_week);
    m_date = infoLabel(panel, u"DatoLabel"_s);
    m_weekday = infoLabel(panel, u"NrLabel"_s);
    m_time = infoLabel(panel, u"TidLabel"_s);
    for (QLabel* l : {m_date, m_weekday, m_time}) {
        l->setFrameShape(QFrame::StyledPanel);
        col->addWidget(l);
    }
    // The holiday of the day under the mouse, whole, where the day's header has room for a part only.
    m_holiday = infoLabel(panel, u"HelligdagLabel"_s);
    m_holiday->setWordWrap(true);
    QPalette red = m_holiday->palette();
    red.setColor(QPalette::WindowText, kHolidayRed);
    m_holiday->setPalette(red);
    m_holiday->setMinimumHeight(2 * m_holiday->fontMetrics().height());
    col->addWidget(m_holiday);
    col->addSpacing(8);

    auto* resolutions = new QButtonGroup(panel);
    const struct
    {
        Resolution r;
        const char16_t* name;
        const char16_t* text;
        const char16_t* hint;
    } buttons[] = {{Resolution::Quarter, u"KvartKnapp", u"1/4", u"Kvarter"},
                   {Resolution::Half, u"HalvKnapp", u"1/2", u"Halvtimer"},
                   {Resolution::Hour, u"HelKnapp", u"1", u"Hele timer"},
                   {Resolution::Full, u"FullKnapp", u"F", u"Hele arbeidsdagen, 08:00 til 16:00"}};
    for (const auto& b : buttons) {
        auto* button = new QToolButton(panel);
        button->setObjectName(QString::fromUtf16(b.name));
        button->setText(QString::fromUtf16(b.text));
        button->setToolTip(QString::fromUtf16(b.hint));
        button->setCheckable(true);
        button->setMinimumWidth(60);
        resolutions->addButton(button);
        // The enum values have to run from 1 to 4 for this index to stay inside the array.
        m_resolutions[size_t(int(b.r) - 1)] = button;
        // The resolution is copied into the lambda, since b is gone once the loop ends.
        connect(button, &QToolButton::clicked, this, [this, r = b.r] { setResolution(r); });
        col->addWidget(button, 0, Qt::AlignHCenter);
    }
    // setChecked() doesn't emit clicked, so this only shows the choice and doesn't call
    // setResolution(). The button checked here has to match the resolution a new WeekBoard starts
    // with.
    m_resolutions[size_t(int(Resolution::Half) - 1)]->setChecked(true);
    m_gridButton = new QToolButton(panel);
    m_gridButton->setObjectName(u"GridKnapp"_s);
    m_gridButton->setText(u"Grid"_s);
    m_gridButton->setToolTip(u"Viser rutenettet"_s);
    m_gridButton->setCheckable(true);
    m_gridButton->setChecked(true);
    m_gridButton->setMinimumWidth(60);
    connect(m_gridButton, &QToolButton::toggled, m_image, &KalenderBoard::setGrid);
    col->addWidget(m_gridButton, 0, Qt::AlignHCenter);
    col->addStretch();

    auto* ok = new QToolButton(panel);
    ok->setObjectName(u"OkKnapp"_s);
    ok->setText(u"O&k"_s);
    ok->setMinimumWidth(70);
    // Both buttons end in done(), as accept() and reject() call it with their result.
    connect(ok, &QToolButton::clicked, this, &QDialog::accept);
    auto* cancel = new QToolButton(panel);
    cancel->setObjectName(u"AvbrytKnapp"_s);
    cancel->setText(u"&Avbryt"_s);
    cancel->setMinimumWidth(70);
    connect(cancel, &QToolButton::clicked, this, &QDialog::reject);
    col->addWidget(ok, 0, Qt::AlignHCenter);
    col->addWidget(cancel, 0, Qt::AlignHCenter);
    return panel;
}

void TKalenderForm::setMarkerCaptions(const QStringList& captions)
{
    for (int m = 0; m < 8; ++m) {
        // Missing and blank captions fall back to the number: with "A", "" and "C" the buttons
        // read A, 2, C, 4 and so on to 8.
        const QString caption = m < captions.size() && !captions[m].trimmed().isEmpty()
                                    ? captions[m].left(20)
                                    : QString::number(m + 1);
        m_markers[size_t(m)]->setText(caption);
        // The caption goes in last, so a percent sign in it isn't taken for a placeholder.
        m_markers[size_t(m)]->setToolTip(u"Markering %1: %2"_s.arg(m + 1).arg(caption));
    }
}

void TKalenderForm::setHeading(const QString& heading)
{
    setWindowTitle(heading.left(50));
}

void TKalenderForm::setYear(int year)
{
    m_year = year;
    m_yearLabel->setText(QString::number(year));
    // The markings are stored by week and day without a year, so only the dates in the header need
    // repainting.
    m_dayHeader->update();
}

void TKalenderForm::setStartWeek(int week)
{
    // The spin box holds the value within its range, and a changed value reaches the board through
    // redraw().
    m_week->setValue(week);
}

int TKalenderForm::shownWeek() const
{
    return m_week->value();
}

void TKalenderForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once, but the stored place is applied the first time only,
    // so a later show leaves the window where the user put it.
    if (m_activated)
        return;
    m_activated = true;
    restoreWindow(this, kWindowRecord);
    scrollTo(m_scroll->value());
}

void TKalenderForm::done(int result)
{
    // Comes before the weeks are read below, so that a block still lifted at closing is settled
    // first.
    m_board.restoreCut();
    if (result == QDialog::Accepted) {
        std::vector<int> weeks = m_board.paintedWeeks();
        // The question comes up only when a week other than the one shown is painted. With week 12
        // shown and 11 and 12 painted, yes keeps both and no leaves just 12. With nothing painted
        // the list is empty and no question is asked.
        const bool others =
            std::any_of(weeks.begin(), weeks.end(), [this](int w) { return w != shownWeek(); });
        if (others && !askYesNo(u"Andre uker har også markeringer. Vil du ta dem med?"_s))
            weeks = {shownWeek()};
        m_plan = periodsOfWeeks(m_board, weeks, m_year);
    }
    // A form that was never shown has no place worth storing, and saving it would overwrite the
    // stored one.
    if (m_activated)
        storeWindow(this, kWindowRecord);
    QDialog::done(result);
}

bool TKalenderForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_image && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // One wheel notch is 120, so a turn of 240 away from the user goes from position 8 to 6.
        // The scroll bar keeps the result within its range.
        m_scroll->setValue(m_scroll->value() - wheel->angleDelta().y() / 120);
        // Consumed at the ends of the range as well, so the wheel never scrolls anything behind
        // the board.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TKalenderForm::setResolution(Resolution r)
{
    m_board.setResolution(r);
    redraw();
}

void TKalenderForm::updateMask()
{
    quint8 mask = 0;
    // Marker m + 1 is bit m, the layout drawDay() reads: markers 1 and 3 give 1 + 4 = 5. The null
    // check lets this run before every button has been made.
    for (int m = 0; m < 8; ++m)
        if (m_markers[size_t(m)] && m_markers[size_t(m)]->isChecked())
            mask |= quint8(1 << m);
    m_image->setMask(mask);
}

// Called for each mouse move over the board, also with no button down, since the board tracks the
// mouse. The time comes from the pixel row, the date from the cell's day in the week shown.
void TKalenderForm::showHover(const Cell& cell, int row)
{
    if (!cell.isValid()) {
        m_weekday->clear();
        m_time->clear();
        m_holiday->clear();
        return;
    }
    const QDate date = dateOfDay(m_year, shownWeek(), cell.day);
    m_weekday->setText(weekdayName(cell.day));
    m_time->setText(clockText(row));
    m_date->setText(dateText(date));
    m_holiday->setText(rules::holidayName(date, rules::holidaySettings()));
}

void TKalenderForm::scrollTo(int position)
{
    // An hour is 24 pixels: position 8 moves the board up 192, which puts 08:00 at the top of the
    // viewport.
    m_image->move(0, -24 * position);
}

void TKalenderForm::redraw()
{
    // setWeek() repaints even when the week is unchanged, which setResolution() relies on to show
    // the new units.
    m_image->setWeek(shownWeek());
    m_dayHeader->update();
}

void TKalenderForm::importIntoHours(TDataFiler& module, QWidget* parent)
{
    table::Table& t = module.TidTable;
    if (!t.isOpen() && !tableops::openTable(t))
        return;
    // The record being worked on is saved first, so the plan never lands on a half-edited one.
    if (t.isEditing()) {
        // If saving fails the user's edit is left open as it was, and the calendar isn't shown.
        if (!tableops::saveRecord(t))
            return;
    } else if (!t.isEmpty() && !(tableops::editRecord(t) && tableops::saveRecord(t))) {
        tableops::cancelRecord(t);
        return;
    }

    TKalenderForm form(parent);
    // Four departments name markers 1 to 4; markers 5 to 8 keep their numbers.
    QStringList departments;
    for (int i = 1; i <= 4; ++i)
        departments << settings().readString(u"Avdeling"_s + QString::number(i));
    form.setMarkerCaptions(departments);
    // Without a current record there is no project to name, and the window keeps its own title.
    if (!t.isEmpty())
        form.setHeading(u"Prosjekt "_s + filtervalue::number(t.field(u"PROSJEKTNR"_s).asFloat()) + u", "_s +
                        t.field(u"INITIALER"_s).asString());
    bool yearOk = false;
    const int year = appState().workingYear.toInt(&yearOk);
    // A working year that isn't a positive number is replaced by the current year.
    form.setYear(yearOk && year > 0 ? year : QDate::currentDate().year());
    const QDate last = rules::lastEntry().date.date();
    // Needs setYear() first, as the week is worked out for form.m_year; with no valid last entry
    // today's date is used.
    form.setStartWeek(startWeek(form.m_year, last.isValid() ? last : QDate::currentDate()));
    // The plan is a reference into form, so it has to be used before form goes out of scope.
    // Cancelling imports nothing, though the record saved above stays saved.
    if (runDialog(form) == QDialog::Accepted)
        importWeekPlan(module, form.plan());
}

void TKalenderForm::install(TDataFiler& module)
{
    // The opener keeps a reference to the module, which must outlive every call of it. Installing
    // again replaces the earlier opener.
    windowOpeners().weekCalendarImport = [&module](QWidget* parent) { importIntoHours(module, parent); };
}

} // namespace tav
