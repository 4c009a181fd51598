#pragma once

#include <QString>

namespace tav {

enum class MessageKind { Question = 0, Information = 1, Input = 2, Error = 3 };

// The message window "Melding": true when the user confirmed. Kind Error also logs the
// "FEILMELDING (" line; kind Input leaves the typed text in lastInput().
bool message(const QString& text1, const QString& text2 = QString(), const QString& text3 = QString(),
             MessageKind kind = MessageKind::Information);
QString lastInput();

// The yes/no question dialog.
bool askYesNo(const QString& question, const QString& caption = QString());

struct SearchResult
{
    bool search = false;
    QString text;             // upper-case
    bool quickSearch = false; // "Hurtigsøk"
    bool fromStart = false;   // "Søk fra start"
};
// The search prompt; with prepareOnly nothing is shown and search is true.
SearchResult searchPrompt(bool prepareOnly, const QString& preset = QString());

// The error window "FEIL": code tables, two log lines, and its "&Handling" menu.
void showError(int code, const QString& text, const QString& detail);
void setOpeningAllTables(bool on); // while on, showError does nothing at all
bool openingAllTables();

} // namespace tav
