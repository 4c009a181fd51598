#pragma once

#include "settingbindings.h"

#include <QString>

#include <vector>

namespace tav {

// The group boxes of the settings dialog that hold plain rows, by tab.
enum class RowBox {
    // "&Firma"
    Firm,
    User,
    // "Arbei&d"
    Prices,
    Allowance,
    Away,
    Pay,
    Holidays,
    // "&Regnskap"
    Accounts,
    Rates,
    // "Faktura"
    Terms,
    // "&Utskrift"
    ListPrinter,
    LetterPrinter,
    Margins,
    Header,
    // "Databaser"
    Database,
    // "&System"
    Net,
    ConfigServer,
};

// One plain row of a box: a caption beside a line edit, or a check box with the caption, bound to its
// key in the store's form. `standard` is what an empty line edit stands for, shown grey in it (an
// integer's is also what it stores).
struct SettingRow
{
    RowBox box;
    QString caption;
    QString key;
    SettingBindings::Form form = SettingBindings::Form::Text;
    QString standard = {};
};

// Every plain row of the dialog, box by box, each box's rows in the order they are shown.
const std::vector<SettingRow>& settingRows();

// True for the forms shown as a check box.
bool isCheckForm(SettingBindings::Form form);

} // namespace tav
