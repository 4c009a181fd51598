#pragma once

#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace tav {

// The controls of the settings dialog tied to their keys in section "STANDARD", each in its storage form:
// load() fills every control from the store, check() finds the first text that cannot be stored, save()
// writes them back.
class SettingBindings
{
public:
    enum class Form {
        Text,          // QLineEdit: the text as typed
        Clock,         // QLineEdit: "" or "07:30"
        Decimal,       // QLineEdit: the text, which must be empty or a number
        Integer,       // QLineEdit: an integer; a text that is no whole number is stored as the fallback
        Number,        // QSpinBox: an integer
        Flag,          // QCheckBox: 1 or 0
        Bool,          // QCheckBox: the store's boolean
        YesNo,         // QCheckBox: "Ja"/"Nei", ticked only when "Ja"
        YesNoUnlessNo, // QCheckBox: "Ja"/"Nei", ticked unless "Nei"
        Choice,        // QComboBox: the chosen item's text
        Percent,       // QRadioButton: "JA" when chosen, else "NEI"
        Secret,        // QLineEdit: kept through the secret store
        Folder,        // QLineEdit: a folder key of section "FOLDERS"
        DayList,       // QLineEdit: days "dd.mm" or "dd.mm.åååå" separated by ";", kept whole
    };

    struct Problem
    {
        QWidget* widget;
        QString text1;
        QString text2;
    };

    // label names the control in the message of check().
    void bind(QWidget* widget, const QString& key, Form form, int fallback = 0, const QString& label = {});

    void load();
    std::optional<Problem> check() const;
    void save();

private:
    struct Binding
    {
        QWidget* widget;
        QString key;
        Form form;
        int fallback;
        QString label;
        bool loadedTicked = false; // yes/no boxes: written only when they changed
        QString loadedText;        // secrets: protected again only when they changed
    };
    std::vector<Binding> m_bindings;
};

} // namespace tav
