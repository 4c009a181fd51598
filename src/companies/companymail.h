#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace tav::companies {

// A mail address fit to hand on: one address without blanks, quotes, angle brackets, commas, semicolons
// or control characters, so it can name no further recipient or header. Empty when it is not.
QString checkedMailAddress(const QString& address);
// The register's recipient: the company name as a display name (quoted as a mail header needs when it
// holds more than letters, digits and blanks) + "<" + the address + ">". Empty when the address is unfit.
QString mailRecipient(const QString& name, const QString& address);
// "Send e-post til &alle": "mailto:" + every fit address, percent-encoded, joined by ",". Empty when none.
QString mailtoAll(const QStringList& addresses);
// The company's web page as an http or https address ("www.firma.no" gets "http://"); invalid for any
// other kind of address.
QUrl webPage(const QString& http);

} // namespace tav::companies
