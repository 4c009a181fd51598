#pragma once

#include "addressrecord.h"

#include <QString>

namespace tav {
class TDataFiler;
}

namespace tav::companies {

// The companies of the register's selection (Lever's view, in its order), with the contacts of each when
// asked for; the progress window shows each company's name and the share done. Throws TableError.
CompanyAddresses readCompanies(TDataFiler& module, bool withContacts);

} // namespace tav::companies
