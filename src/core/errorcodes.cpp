/*
 * Turns a numeric error code into a category, a table text and the set of strings the error window
 * shows. The range checks decide the category and the layout, while the text table is a separate
 * lookup, so a code can lie in a known range and still have no text. errorWindowTexts joins both
 * with the caller's own strings. The table is built on first use and not changed afterwards;
 * everything else is computed from the arguments. A new range needs its own check, a category and
 * a branch in errorWindowTexts as well as table rows.
 */
#include "errorcodes.h"

#include <QHash>

namespace tav {

namespace {
// Only the digits are upper-cased, so the closing h stays small: 0x4F becomes "4Fh" after the
// prefix. The prefix is read as Latin-1, unlike the table rows, so a prefix with UTF-8 letters
// would come out garbled.
QString undocumented(const char* prefix, int value)
{
    return QString::fromLatin1(prefix) + QString::number(value, 16).toUpper() + QLatin1Char('h');
}

const QHash<int, QString>& fixedTexts()
{
    // The lambda runs on the first call only, and C++ makes that initialisation happen once even
    // when threads race to it. The hash then lives until the program ends, so returning a
    // reference is sound and later calls cost one lookup.
    static const QHash<int, QString> texts = [] {
        QHash<int, QString> t;
        const std::pair<int, const char*> rows[] = {
            {1, "Feil funksjonsnummer"},
            {2, "Filen fins ikke"},
            {3, "Stasjonen eller mappen fins ikke"},
            {4, "For mange filer åpne"},
            {5, "Ikke tilgang til fil/mappe"},
            {6, "Feil filhandtering"},
            {7, "Kontrollblokker i minnet er ødelagt"},
            {8, "Ikke nok internminne"},
            {9, "Feil adresse til blokk i minne"},
            {10, "Feil i systeminformasjon"},
            {11, "Feil format"},
            {12, "Feil i filtilgangskode"},
            {13, "Feil i data"},
            {14, "Reservert feil"},
            {15, "Feil stasjon"},
            {16, "Kan ikke fjerne denne mappen"},
            {17, "Kan ikke endre navn over stasjon"},
            {18, "ingen flere filer"},
            {19, "Disketten er skriverbeskyttet"},
            {20, "Ukjent unit"},
            {21, "Stasjonen er ikke klar"},
            {22, "Feil kommando"},
            {23, "CRC feil"},
            {24, "Feil lengde"},
            {25, "Søkefeil på disken"},
            {26, "Ikke en dos disk"},
            {27, "Finner ikke sektor på disk"},
            {28, "Skriveren er tom for papir"},
            {29, "Skrivefeil"},
            {30, "Lesefeil"},
            {31, "Generell DOS-feil"},
            {32, "Sharing violation"},
            {33, "Lock violation"},
            {34, "Feil disk"},
            {35, "FCB ikke tilgjengelig"},
            {36, "Shareing buffer exceeded"},
            {37, "CODE PAGE MISMATCHED"},
            {38, "Handle EOF"},
            {39, "Disk full"},
            {50, "FEILEN HAR INGEN SUPPORT"},
            {51, "REM NOT LIST"},
            {52, "DOBBELT NAVN"},
            {53, "BAD NETPATH"},
            {54, "NETTVERK MIDLERTIDIG OPPTATT"},
            {55, "DEVICE NOT EXIST"},
            {56, "FOR MANGE KOMMANDOER"},
            {57, "ADAP HDW ERR"},
            {58, "BAD NET RESP"},
            {59, "UVENTET FEIL PÅ NETTET"},
            {60, "BAD REM ADAP"},
            {61, "SKRIVERKØEN ER FULL"},
            {62, "NO SPOOL SPACE"},
            {63, "UTSKRIFT AVBRUTT"},
            {64, "NAVN PÅ NETT ER SLETTET"},
            {65, "INGEN ADGANG TIL NETT"},
            {66, "BAD DEVICE TYPE"},
            {67, "FEIL NAVN PÅ NETTET"},
            {68, "FOR MANGE NAVN"},
            {69, "FOR MANGE SESJONER"},
            {70, "SHARING PAUSED"},
            {71, "FORESPØRSEL IKKE AKSEPTERT"},
            {72, "REDIR PAUSED"},
            {80, "FINNES"},
            {81, "DUPLIKAT FCB"},
            {82, "KAN IKKE LAGE"},
            {83, "FAIL ON INT 24h"},
            {84, "OUT OF STRUCTURES"},
            {85, "ALLEREDE TILORDNET"},
            {86, "UGYLDIG PASSORD"},
            {87, "UGYLDIG PARAMETER"},
            {88, "SKRIVEFEIL TIL NETT"},
            {89, "UDOKUMENTERT DOS FEIL, 59h"},
            {90, "SYSTEM KOMPONENTER IKKE HENTET"},
            {100, "LESEFEIL I FRA DISK"},
            {101, "SKRIVEFEIL TIL DISK, ELLER DISK FULL"},
            {102, "FILEN ER IKKE TILORDNET FILVARIABEL"},
            {103, "ER IKKE ÅPEN"},
            {104, "ER IKKE ÅPEN FOR INNDATA"},
            {105, "ER IKKE ÅPEN FOR UTDATA"},
            {106, "FEIL I DET NUMERISKE FORMAT"},
            {150, "DISKETTEN ER SKRIVEBESKYTTET"},
            {151, "UKJENT UNIT"},
            {152, "STASJONEN ER IKKE KLAR"},
            {153, "UKJENT KOMMANDO"},
            {154, "CRC FEIL I DATA"},
            {155, "BAD DRIVE REQUEST STRUCTURE LENGTH"},
            {156, "SØKEFEIL PÅ DISK"},
            {157, "UKJENT MEDIA TYPE"},
            {158, "FINNER IKKE SEKTOR PÅ DISK"},
            {159, "SKRIVER ER TOM FOR PAPIR"},
            {160, "SKRIVEFEIL TIL UTGANG"},
            {161, "LESEFEIL"},
            {162, "MASKINVARE FEIL"},
            {200, "DIVISJON MED NULL IKKE TILLATT"},
            {201, "VARIABEL UTENFOR GRENSEVERDI"},
            {202, "OVERFLYT I STAKK"},
            {203, "IKKE NOK INTERNMINNE TILGJENGELIG"},
            {204, "UGYLDIG PEKER OPERASJON"},
            {205, "OVERFLYT I TALL, FOR STORT TALL"},
            {206, "UNDERFLYT I MATTEPROSESSOR"},
            {207, "UGYLDIG REGNEOPERASJON"},
            {208, "OVERLAGRING ER IKKE KLARGJORT"},
            {209, "LESEFEIL I FRA OVERLAGRINGSFIL"},
            {210, "OBJEKTET ER IKKE INITIALISERT"},
            {211, "FORSØK PÅ Å KALLE OPP EN ABSTRAKT VIRITUELL METODE"},
            {212, "STREM REGISTRATION ERROR"},
            {213, "COLLECTION INDEX OUT OF RANGE"},
            {214, "COLLECTION OVERFLOW ERROR"},
            {215, "REGNEFEIL, OVERFLYT"},
            {216, "GENERELL BESKYTTELSE FEIL"},
            {4097, "Server kan ikke lukkes"},
            {4098, "Finner ikke server"},
            {4099, "Sesjon kan ikke startes, sjekk innstillinger til databaseserver"},
            {4100, "Kan ikke åpne tabell"},
            {4101, "Databasen finnes ikke"},
            {9729, "Key violation"},
            {9730, "Min val check failed"},
            {9731, "Max val check failed"},
            {9732, "Field value required"},
            {9733, "Master record missing"},
            {9734, "Cannot MODIFY or DELETE this Master record"},
            {9735, "Master Table Level is incorrect"},
            {9736, "Field value out of lookup tbl range"},
            {9737, "Lookup Table Open failed"},
            {9738, "Detail Table Open failed"},
            {9739, "Master Table Open failed"},
            {9740, "Field is blank"},
        };
        // The rows hold Norwegian letters as UTF-8, hence fromUtf8. insert replaces an existing
        // entry, so if a code were listed twice the later row would win.
        for (const auto& [code, text] : rows)
            t.insert(code, QString::fromUtf8(text));
        // The undocumented DOS codes carry their hexadecimal number in the text.
        for (int c = 40; c <= 49; ++c)
            t.insert(c, undocumented("UDOKUMENTERT DOS FEIL, ", c - 40 + 0x28));
        // The offset leaves the code's value unchanged, since 73 is 0x49: the first text ends in
        // "49h" and the last, for 79, in "4Fh".
        for (int c = 73; c <= 79; ++c)
            t.insert(c, undocumented("UDOKUMENTERT DOSFEIL, ", c - 73 + 0x49));
        for (int c = 91; c <= 99; ++c)
            t.insert(c, undocumented("UDOKUMENTERT DOSFEIL, ", c - 91 + 0x61));
        return t;
    }();
    return texts;
}

// The range is wider than the table: 107 to 149 and 163 to 199 have no row. Code 120 therefore
// gets a category but an empty text.
bool isDosCode(int code)
{
    return code >= 1 && code <= 216;
}
bool isDatabaseCode(int code)
{
    return code >= 4097 && code <= 4101;
}
bool isRecordCode(int code)
{
    return code >= 9729 && code <= 9740;
}
} // namespace

// The three ranges do not overlap, so the order of the tests does not matter. Zero, negative codes
// and values between the ranges reach the end and give a null string, which becomes an empty
// panel0.
QString errorCategory(int code)
{
    if (isDosCode(code))
        return QStringLiteral("WIN/DOS");
    if (isDatabaseCode(code))
        return QStringLiteral("FlashFiler");
    if (isRecordCode(code))
        return QStringLiteral("BDE");
    return QString();
}

QString errorCodeText(int code)
{
    // For an unknown code value() returns an empty string and adds nothing to the shared table.
    return fixedTexts().value(code);
}

// Code 5 keeps text and detail in the two labels and puts "Ikke tilgang til fil/mappe" in panel2.
// Code 4100 puts "Kan ikke åpne tabell" in label1, text in label2 and detail in panel2. Code 0
// matches no range, so panel0 and panel2 stay empty and panel1 is "0".
ErrorWindowTexts errorWindowTexts(int code, const QString& text, const QString& detail)
{
    // The values follow the declaration order of the struct's fields. All five are strings, so
    // reordering the fields would swap texts without a compile error.
    ErrorWindowTexts w{text, detail, errorCategory(code), QString::number(code), QString()};
    if (isDatabaseCode(code)) {
        // The database codes lead with the table text and keep the caller's detail in the status bar.
        w.label1 = errorCodeText(code);
        // label1 has just been overwritten and label2 still holds detail, so both caller strings
        // move down one place; without these two lines text would be lost.
        w.label2 = text;
        w.panel2 = detail;
    } else if (isDosCode(code) || isRecordCode(code)) {
        // Empty for a code that lies in a gap of the table.
        w.panel2 = errorCodeText(code);
    }
    return w;
}

} // namespace tav
