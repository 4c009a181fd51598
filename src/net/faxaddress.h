#pragma once

#include <QString>

namespace tav {

// The fax gateway's mail address for a fax number: "fax+" + the number without spaces + "@" + domain.
QString faxAddress(const QString& number, const QString& domain);

// As above with the domain of the setting "FaxDomene" in section "Smtp"; empty while no gateway
// domain is set up.
QString faxAddress(const QString& number);

} // namespace tav
