/*
 * Describes the dialog's plain settings as data, so that a simple setting needs a table row and no
 * code of its own. Each row ties a box of the dialog to a caption, a settings key and, where
 * given, a storage form and the standard text for an empty control. The form is the one
 * SettingBindings later uses to load and save the value, and isCheckForm() tells which forms need
 * a check box instead of a text field.
 */
#include "settingrows.h"

#include "data/rules/paysettings.h"
#include "data/rules/publicholidays.h"

using namespace Qt::StringLiterals;

namespace tav {

namespace {

using Form = SettingBindings::Form;

// A number as the dialog shows it, with a decimal comma.
QString shown(double value)
{
    // QString::number() ignores the locale and writes a point and no thousands separators, so
    // swapping that one character is enough: 12.5 becomes "12,5" and 12.0 becomes "12". It keeps
    // six significant digits, which is plenty for the percentages shown here.
    return QString::number(value).replace(u'.', u',');
}

} // namespace

// The order of rows within a box is their order on screen. Keys are the names in the settings
// file, so respelling one cuts the dialog off from values already stored, down to details such as
// the "ø" in "SpørEtterGebyr" and the "o" in "Skriver_HoyreMarg". Captions are not unique:
// "Liggende ark" stands in both printer boxes, with the key "RotatedView" as Bool in one and
// "Skriver_OrienteringBrev" as Flag in the other, so identify a row by its key.
const std::vector<SettingRow>& settingRows()
{
    // Built on the first call and kept for the rest of the run, with the pay keys and percentages
    // taken from the rules so they are not repeated here. A standard does not act alike in all
    // forms: an emptied Decimal such as "Feriepenger %" is stored as empty text, while an emptied
    // Integer such as "topp:" is stored as its number.
    static const std::vector<SettingRow> rows = {
        {RowBox::Firm, u"Firmanavn:"_s, u"Firma_Navn"_s},
        {RowBox::Firm, u"Postadresse:"_s, u"Firma_PostAdresse"_s},
        {RowBox::Firm, u"Gateadresse:"_s, u"Firma_GateAdresse"_s},
        {RowBox::Firm, u"Postnr.:"_s, u"Firma_PostNr"_s},
        {RowBox::Firm, u"Poststed:"_s, u"Firma_PostSted"_s},
        {RowBox::Firm, u"E-post:"_s, u"Firma_Epost"_s},
        {RowBox::Firm, u"Telefon:"_s, u"Firma_Telefon"_s},
        {RowBox::Firm, u"Telefax:"_s, u"Firma_Telefax"_s},
        {RowBox::Firm, u"Mobil:"_s, u"Firma_Mobil"_s},
        {RowBox::Firm, u"Org.nr.:"_s, u"Firma_OrgNr"_s},
        {RowBox::Firm, u"Kontonr.:"_s, u"Firma_KontoNr"_s},
        {RowBox::User, u"navn:"_s, u"Brukernavn"_s},
        {RowBox::User, u"initialer:"_s, u"FulltNavn"_s},

        {RowBox::Prices, u"Kostpris"_s, u"Arbeid_Kostpris"_s, Form::Decimal},
        {RowBox::Prices, u"Ordinær"_s, u"Arbeid_Timepris"_s, Form::Decimal},
        {RowBox::Prices, u"50%"_s, u"Arbeid_Timepris_50"_s, Form::Decimal},
        {RowBox::Prices, u"100%"_s, u"Arbeid_Timepris_100"_s, Form::Decimal},
        {RowBox::Prices, u"Reise"_s, u"Arbeid_Reise"_s, Form::Decimal},
        {RowBox::Prices, u"Kmpris ut"_s, u"Arbeid_KmUtpris"_s, Form::Decimal},
        {RowBox::Allowance, u"personbil"_s, u"Arbeid_KmSumBil"_s, Form::Decimal},
        {RowBox::Allowance, u"passasjer"_s, u"Arbeid_KmSumPassasjer"_s, Form::Decimal},
        {RowBox::Allowance, u"utstyr"_s, u"Arbeid_KmSumUtstyr"_s, Form::Decimal},
        {RowBox::Allowance, u"henger"_s, u"Arbeid_KmSumHenger"_s, Form::Decimal},
        {RowBox::Away, u"Diettpenger"_s, u"Arbeid_Diettpenger"_s, Form::Decimal},
        {RowBox::Pay, u"Feriepenger %"_s, rules::holidayPayKey(), Form::Decimal,
         shown(rules::kDefaultHolidayPayPercent)},
        {RowBox::Pay, u"Arbeidsgiveravgift %"_s, rules::employerTaxKey(), Form::Decimal,
         shown(rules::kDefaultEmployerTaxPercent)},
        {RowBox::Holidays, u"Helligdager som søndag"_s, rules::holidaysAsSundayKey(), Form::Bool},

        {RowBox::Accounts, u"Faktura ut:"_s, u"PosteringKontoFaktura"_s},
        {RowBox::Accounts, u"Kundefordringer:"_s, u"PosteringKontoFordring"_s},
        {RowBox::Accounts, u"Bankkonto:"_s, u"PosteringKontoBank"_s},
        {RowBox::Accounts, u"Oppgjørskonto MVA:"_s, u"PosteringKontoMVA"_s},
        {RowBox::Rates, u"Merverdi avgift 1 %"_s, u"Satser_MVA"_s, Form::Decimal},
        {RowBox::Rates, u"Merverdi avgift 2 %"_s, u"Satser_MVA12"_s, Form::Decimal},
        {RowBox::Rates, u"Inv .avgift %"_s, u"Satser_INVAVG"_s, Form::Decimal},

        {RowBox::Terms, u"Fakturagebyr"_s, u"FakturaGebyr"_s, Form::Decimal},
        {RowBox::Terms, u"Fakturagebyr under..."_s, u"FakturaGebyrUnder"_s, Form::Decimal},
        {RowBox::Terms, u"Purregebyr"_s, u"PurreGebyr"_s, Form::Decimal},
        {RowBox::Terms, u"Rentenota prosent"_s, u"RentenotaProsent"_s, Form::Decimal},
        {RowBox::Terms, u"Spør etter gebyr"_s, u"SpørEtterGebyr"_s, Form::Flag},
        {RowBox::Terms, u"Bruk listeskriver"_s, u"BrukListeFaktura"_s, Form::Flag},
        {RowBox::Terms, u"Krone avrunding (opp)"_s, u"KroneAvrunding"_s, Form::Flag},

        {RowBox::ListPrinter, u"Liggende ark"_s, u"RotatedView"_s, Form::Bool},
        {RowBox::ListPrinter, u"Bruk fortrykte brevark"_s, u"Skriver_Fortrykt"_s, Form::Flag},
        {RowBox::ListPrinter, u"Sidenummer på ark"_s, u"Skriver_Sidenummer"_s, Form::Flag},
        {RowBox::ListPrinter, u"Direkte utskrift"_s, u"Skriver_VisDialog"_s, Form::Flag},
        {RowBox::LetterPrinter, u"Liggende ark"_s, u"Skriver_OrienteringBrev"_s, Form::Flag},
        {RowBox::LetterPrinter, u"Bruk fortrykte brevark"_s, u"Skriver_FortryktHeader"_s, Form::Flag},
        {RowBox::LetterPrinter, u"Sidenummer på ark"_s, u"Skriver_BrevSidenummer"_s, Form::Flag},
        {RowBox::LetterPrinter, u"Mat inn konvolutt på langs"_s, u"Skriver_Konvolutt"_s, Form::Flag},
        {RowBox::Margins, u"topp:"_s, u"Skriver_ToppMarg"_s, Form::Integer, u"25"_s},
        {RowBox::Margins, u"bunn:"_s, u"Skriver_BunnMarg"_s, Form::Integer, u"25"_s},
        {RowBox::Margins, u"venstre:"_s, u"Skriver_VenstreMarg"_s, Form::Integer, u"25"_s},
        {RowBox::Margins, u"høyre:"_s, u"Skriver_HoyreMarg"_s, Form::Integer, u"25"_s},
        {RowBox::Margins, u"giro:"_s, u"Girojustering"_s, Form::Integer, u"-4"_s},
        {RowBox::Margins, u"logojustering:"_s, u"Skriver_Logojustering"_s},
        {RowBox::Header, u"Høyrejuster header"_s, u"PrnLHJH"_s, Form::Flag},

        {RowBox::Database, u"Alternativ plassering av database"_s, u"Net_Alias"_s},

        {RowBox::Net, u"Internett"_s, u"HTML_HomePage"_s},
        {RowBox::Net, u"SMB"_s, u"Hovedserver"_s},
        {RowBox::Net, u"Mail @ Fax fra UMS"_s, u"MailAtFax"_s, Form::YesNo},
        {RowBox::ConfigServer, u"Servernavn:"_s, u"ConfigServer"_s},
        {RowBox::ConfigServer, u"BrukerID:"_s, u"ConfigID"_s},
        {RowBox::ConfigServer, u"Passord:"_s, u"ConfigPassord"_s, Form::Secret},
        {RowBox::ConfigServer, u"Ta med brukeroppsett i send/hent"_s, u"ConfigBruker"_s, Form::Bool},
    };
    // The reference is to the one static table, so callers may hold on to it or to its rows
    // without copying.
    return rows;
}

// True for the forms whose control SettingBindings casts to QCheckBox. Percent is also an on/off
// value but belongs to a radio button, so it gives false. A new check box form must be added here
// as well as in load() and save(), since a form left out counts as something other than a check
// box.
bool isCheckForm(SettingBindings::Form form)
{
    return form == Form::Flag || form == Form::Bool || form == Form::YesNo || form == Form::YesNoUnlessNo;
}

} // namespace tav
