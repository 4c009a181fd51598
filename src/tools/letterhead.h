#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace tav::tools {

// Whom a letter goes to, as the company register hands it over.
struct LetterRecipient
{
    QString name;
    QString postAddress;
    QString streetAddress;
    QString postPlace; // post code and place
    QString contact;

    // From the lines name, postal address, street address, post code and place, contact.
    static LetterRecipient fromLines(const QStringList& lines);
};

// The firm's own name and address, from the settings of the letterhead.
struct FirmDetails
{
    QString name;
    QString streetAddress;
    QString postAddress;
    QString postCode;
    QString postPlace;
    QString phone;
    QString email;
    QString orgNumber;

    static FirmDetails fromSettings();
};

// "22. desember 2026".
QString letterDate(const QDate& date);

// A new letter as HTML for the rich-text editor: the firm's block at the top right, the recipient at
// the left, the place and date under it and an empty body. Every value is written as text, so a name
// holding "<" or "&" shows as typed.
QString letterHeadHtml(const LetterRecipient& to, const FirmDetails& from, const QDate& date);

} // namespace tav::tools
