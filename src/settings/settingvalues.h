#pragma once

#include <QString>

#include <optional>

namespace tav::settingvalues {

// A clock time as typed ("7:30", " 7:30", "730", "0730", "07.30") in the stored form "07:30"; an empty
// or blank-masked text ("  :  ") is "" (no time). nullopt when the text is no clock time at all. The
// hours rules compare these texts, so every stored time has two digits on each side of the colon.
std::optional<QString> clockText(const QString& typed);

// An integer setting typed as text; the fallback when it is no whole number.
int integerOr(const QString& typed, int fallback);

// True when the text is empty or a number with a decimal comma or point.
bool isNumberText(const QString& typed);

// The stored form of a yes/no box ("Ja"/"Nei"), and whether it is ticked: with tickedUnlessNo the box
// is ticked unless the value is "Nei", otherwise only when it is "Ja" (either case).
QString yesNoText(bool ticked);
bool yesNoTicked(const QString& stored, bool tickedUnlessNo);

} // namespace tav::settingvalues
