#pragma once

#include <QString>

namespace tav {
class TDataFiler;
}

namespace tav::rules {

// The process-wide state of inserting a company: whether the next insert asks "Registrer nytt firma",
// the answer of the last question and whether it was cancelled.
struct CompanyInsertState
{
    bool askType = true;
    bool customer = true;
    bool cancelled = false;
    bool saveAtOnce = true; // off for an importer, which fills and saves the record at once itself
};
CompanyInsertState& companyInsertState();

// An importer's insert: no question, a customer, not cancelled, not saved before the importer fills it
// (its number is still checked where it is written). The insert switches the question on again.
void importNextCompany();

// The words the settings FirmaDef1 .. FirmaDef4 give the company kinds, or the built-in ones when empty:
// "Kunde", "Leverandør", "Utstyrsleverandør", "Bransje".
QString companyKindWord(int kind);

// The rules of Lever and Kontakt: the type question and numbering of a new company backed by a unique
// index and a check inside the saving transaction, its defaults, the delete question, and the deletion of
// a deleted company's contacts.
void installCompanyRules(TDataFiler& module);

} // namespace tav::rules
