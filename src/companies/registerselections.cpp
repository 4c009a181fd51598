/*
 * Maps a selection's index to its list item, its filter expression and its list titles, and holds
 * small helpers for postcodes, phone numbers and quoting. The index ties it together: the same
 * number picks the text in selectionItems and the case in selectionFilter and telephoneListTitle,
 * from which addressListTitle is derived. Nothing is kept between calls.
 */
#include "registerselections.h"

#include "data/rules/companyrules.h"

using namespace Qt::StringLiterals;

namespace tav::companies {

using rules::companyKindWord;

QStringList selectionItems()
{
    // The order must match the Selection enum. Kind word 4 stands at index 5, Industry, because
    // the combined item takes index 4.
    return {u"Alle"_s,
            companyKindWord(1),
            companyKindWord(2),
            companyKindWord(3),
            companyKindWord(1) + u" og "_s + companyKindWord(2),
            companyKindWord(4),
            u"Kredittbegrensning"_s,
            u"IKKE Kredittbegrensning"_s,
            u"Saldo < 0"_s,
            u"Saldo >= 0"_s};
}

QString postcodeTown(const QString& postcode)
{
    static const std::pair<int, const char16_t*> towns[] = {
        {5024, u"BERGEN"},     {6060, u"HAREID"},     {6065, u"ULSTEINVIK"},  {6067, u"ULSTEINVIK"},
        {6069, u"HAREID"},     {6080, u"GURSKØY"},    {6085, u"LARSNES"},     {6090, u"FOSNAVÅG"},
        {6092, u"EGGESBØNES"}, {6099, u"FOSNAVÅG"},   {6101, u"VOLDA"},       {6139, u"FISKÅBYGD"},
        {6750, u"STADLANDET"}, {6751, u"STADLANDET"}, {6771, u"NORDFJORDEID"}};
    bool ok = false;
    // Compared as a number, so " 06060" also finds HAREID; text that is no number clears ok and
    // matches nothing.
    const int number = postcode.trimmed().toInt(&ok);
    for (const auto& [code, town] : towns) {
        if (ok && code == number)
            return QString::fromUtf16(town);
    }
    return QString();
}

QString largePhoneText(const QString& number)
{
    return number.size() == 8 ? number.left(4) + u' ' + number.mid(4) : number;
}

QString filterText(const QString& value)
{
    QString quoted = value;
    // Doubling keeps a quote from ending the value early: O'Hara becomes 'O''Hara'.
    quoted.replace(u'\'', u"''"_s);
    return u'\'' + quoted + u'\'';
}

QString selectionFilter(int selection, const QString& industry)
{
    switch (selection) {
    case Customers:
        return u"KUNDE=TRUE"_s;
    case Suppliers:
        return u"Leverandor=TRUE"_s;
    case EquipmentSuppliers:
        return u"UTSTYR=TRUE"_s;
    case CustomersAndSuppliers:
        return u"Leverandor=True and Kunde=True"_s;
    case Industry:
        return u"BRANSJE="_s + filterText(industry);
    case CreditLimit:
        return u"Kreditt=TRUE"_s;
    case NoCreditLimit:
        return u"Kreditt=FALSE"_s;
    case NegativeBalance:
        return u"Saldo < 0"_s;
    case NonNegativeBalance:
        return u"Saldo >= 0"_s;
    default:
        return QString();
    }
}

QString telephoneListTitle(int selection, const QString& industry)
{
    switch (selection) {
    case Customers:
    case Suppliers:
    case EquipmentSuppliers:
        // Works because these three selections have the values 1 to 3, the same as their kind
        // words.
        return companyKindWord(selection);
    case Industry:
        return industry;
    case CreditLimit:
        return u"Kredittbegrensning"_s;
    default:
        return u"Telefonliste"_s;
    }
}

QString addressListTitle(int selection, const QString& industry)
{
    const QString title = telephoneListTitle(selection, industry);
    // Selections that fall to the default title, such as NegativeBalance, leave just "Adresser ".
    return u"Adresser "_s + (title == u"Telefonliste"_s ? QString() : title);
}

} // namespace tav::companies
