/*
 * Carries values between the dialog's controls and the settings store. bind() builds the list that
 * load(), check() and save() then walk in the order of binding, with the form deciding how a value
 * is read, tested and written. load() also remembers how yes/no boxes and secrets stood, and
 * save() compares against that. Run check() before save(), which writes without reporting
 * anything.
 */
#include "settingbindings.h"

#include "core/settings.h"
#include "data/rules/publicholidays.h"
#include "net/secretsetting.h"
#include "settingvalues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace tav {

namespace {
// The casts here and in box() are unchecked, so the form passed to bind() must match the control's
// real class; a mismatch is undefined behaviour.
QLineEdit* edit(QWidget* w)
{
    return static_cast<QLineEdit*>(w);
}
QCheckBox* box(QWidget* w)
{
    return static_cast<QCheckBox*>(w);
}
} // namespace

void SettingBindings::bind(QWidget* widget, const QString& key, Form form, int fallback, const QString& label)
{
    m_bindings.push_back({widget, key, form, fallback, label, false, QString()});
}

void SettingBindings::load()
{
    Settings& ini = settings();
    for (Binding& b : m_bindings) {
        switch (b.form) {
        case Form::Text:
        case Form::Clock:
        case Form::Decimal:
            edit(b.widget)->setText(ini.readString(b.key));
            break;
        case Form::Integer:
            // An absent key leaves the box empty instead of showing a 0 that nobody stored; a
            // stored 0 does show as "0".
            edit(b.widget)->setText(ini.hasKey(b.key) ? QString::number(ini.readInt(b.key)) : QString());
            break;
        case Form::DayList:
            edit(b.widget)->setText(ini.readWholeString(b.key));
            break;
        case Form::Number:
            static_cast<QSpinBox*>(b.widget)->setValue(ini.readInt(b.key));
            break;
        case Form::Flag:
            // Only exactly 1 ticks the box: a stored 2 shows unticked and becomes 0 at the next
            // save().
            box(b.widget)->setChecked(ini.readInt(b.key) == 1);
            break;
        case Form::Bool:
            box(b.widget)->setChecked(ini.readBool(b.key));
            break;
        case Form::YesNo:
        case Form::YesNoUnlessNo:
            b.loadedTicked = settingvalues::yesNoTicked(ini.readString(b.key), b.form == Form::YesNoUnlessNo);
            box(b.widget)->setChecked(b.loadedTicked);
            break;
        case Form::Choice: {
            auto* combo = static_cast<QComboBox*>(b.widget);
            const QString stored = ini.readString(b.key);
            if (!stored.isEmpty() && combo->findText(stored) < 0)
                combo->addItem(stored); // an older or hand-written value is kept, not lost
            // An empty value selects the first item, and save() then stores that item's text.
            combo->setCurrentIndex(stored.isEmpty() ? 0 : combo->findText(stored));
            break;
        }
        case Form::Percent:
            static_cast<QRadioButton*>(b.widget)->setChecked(ini.readString(b.key) == u"JA"_s);
            break;
        case Form::Secret:
            b.loadedText = readSecretSetting(b.key);
            edit(b.widget)->setText(b.loadedText);
            break;
        case Form::Folder:
            edit(b.widget)->setText(ini.folder(b.key));
            break;
        }
    }
}

std::optional<SettingBindings::Problem> SettingBindings::check() const
{
    for (const Binding& b : m_bindings) {
        if (b.form == Form::Clock && !settingvalues::clockText(edit(b.widget)->text()))
            return Problem{b.widget, u"Ugyldig klokkeslett i «%1»: %2"_s.arg(b.label, edit(b.widget)->text()),
                           u"Skriv klokkeslett som tt:mm, for eksempel 07:30."_s};
        if (b.form == Form::Decimal && !settingvalues::isNumberText(edit(b.widget)->text()))
            return Problem{b.widget, u"«%1» er ikke et tall: %2"_s.arg(b.label, edit(b.widget)->text()),
                           u"Skriv tallet med desimalkomma, for eksempel 12,5."_s};
        bool days = true;
        // The comma operator runs the parser for the verdict it leaves in days, then tests it; the
        // && keeps texts of other forms from being parsed.
        if (b.form == Form::DayList && (rules::parseExtraHolidays(edit(b.widget)->text(), &days), !days))
            return Problem{b.widget, u"Ugyldig dato i «%1»: %2"_s.arg(b.label, edit(b.widget)->text()),
                           u"Skriv dagene som dd.mm eller dd.mm.åååå, skilt med semikolon, for eksempel "
                           u"24.12; 31.12."_s};
    }
    return std::nullopt;
}

void SettingBindings::save()
{
    Settings& ini = settings();
    for (Binding& b : m_bindings) {
        switch (b.form) {
        case Form::Text:
            ini.writeString(b.key, edit(b.widget)->text());
            break;
        case Form::Clock:
            // After a passing check() there is a value to store; the empty string covers a save()
            // made without one.
            ini.writeString(b.key, settingvalues::clockText(edit(b.widget)->text()).value_or(QString()));
            break;
        case Form::Decimal:
            ini.writeString(b.key, edit(b.widget)->text().trimmed());
            break;
        case Form::Integer:
            // With a fallback of 25, an emptied box stores 25, and since the key then exists, the
            // next load() shows 25 instead of an empty box.
            ini.writeInt(b.key, settingvalues::integerOr(edit(b.widget)->text(), b.fallback));
            break;
        case Form::DayList:
            // The days are parsed and written out again, so the store gets the rules' own
            // notation, not the typing. No verdict is asked for here; check() has to have accepted
            // the text.
            ini.writeWholeString(b.key,
                                 rules::extraHolidaysText(rules::parseExtraHolidays(edit(b.widget)->text())));
            break;
        case Form::Number:
            ini.writeInt(b.key, static_cast<QSpinBox*>(b.widget)->value());
            break;
        case Form::Flag:
            ini.writeInt(b.key, box(b.widget)->isChecked() ? 1 : 0);
            break;
        case Form::Bool:
            ini.writeBool(b.key, box(b.widget)->isChecked());
            break;
        case Form::YesNo:
        case Form::YesNoUnlessNo:
            // Unchanged boxes keep the file as it was: an absent key must not turn into "Nei" unseen.
            if (box(b.widget)->isChecked() != b.loadedTicked) {
                // Moves the reference point for a second save() without a load() between. Loaded
                // unticked, then ticked and saved, the key holds "Ja"; unticking must now count as
                // a change, or "Ja" would stay.
                b.loadedTicked = box(b.widget)->isChecked();
                ini.writeString(b.key, settingvalues::yesNoText(b.loadedTicked));
            }
            break;
        case Form::Choice:
            ini.writeString(b.key, static_cast<QComboBox*>(b.widget)->currentText());
            break;
        case Form::Percent:
            ini.writeString(b.key, static_cast<QRadioButton*>(b.widget)->isChecked() ? u"JA"_s : u"NEI"_s);
            break;
        case Form::Secret:
            // An emptied box differs from a loaded secret, so clearing it is written too.
            if (edit(b.widget)->text() != b.loadedText) {
                b.loadedText = edit(b.widget)->text();
                writeSecretSetting(b.key, b.loadedText);
            }
            break;
        case Form::Folder:
            // A blank box leaves the stored folder as it was, so a folder cannot be cleared from
            // here.
            if (!edit(b.widget)->text().trimmed().isEmpty())
                ini.setFolder(b.key, edit(b.widget)->text().trimmed());
            break;
        }
    }
}

} // namespace tav
