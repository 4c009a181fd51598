#pragma once

#include <QList>
#include <QString>

namespace tav {

// One key that a settings file fetched from a server would change in the local one.
struct SettingChange
{
    enum class Kind { Added, Changed, Removed };
    Kind kind = Kind::Changed;
    QString section;
    QString key;
    QString oldValue;
    QString newValue;
    bool risky = false;  // starts programs, writes or empties folders, or powers the PC off
    bool secret = false; // a password: its values are never shown
};

// The keys in which fetched differs from current (sections and keys compared without regard to
// case, as the settings store does). A missing current file counts as empty.
QList<SettingChange> settingChanges(const QString& currentPath, const QString& fetchedPath);

bool isRiskySetting(const QString& section, const QString& key);
bool isSecretSetting(const QString& key);

// Shows the changes of one file (named by fileLabel) and asks whether to apply them; risky keys come
// first and are marked "(!)". Through the prompter: a Confirm request whose texts are the lines shown
// (at most 40 changes) and whose details hold "changes", every change as a map with section, key,
// old, new, kind and risky (a password's values left empty). True to apply.
bool confirmSettingChanges(const QList<SettingChange>& changes, const QString& fileLabel);

// One line of that list, e.g. "(!) [FOLDERS] data_folder: /a/ -> /b/".
QString describeChange(const SettingChange& change);

// Writes the changes into the file the settings store has loaded now; a removed key is left empty,
// which every read takes as missing, and a password is sealed, never written in the clear.
void applySettingChanges(const QList<SettingChange>& changes);

} // namespace tav
