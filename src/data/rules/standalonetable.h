#pragma once

#include "data/table/table.h"

#include <memory>

namespace tav::rules {

// A table of its own over the same stored table as `like`: same database and fields, but no rules, no
// master link and no cursor shared with any window, for a walk or a cleanup that must not move or ask
// anything of the program's own table. Throws TableError when it cannot be opened.
std::unique_ptr<table::Table> openStandaloneCopy(const table::Table& like, bool readOnly);

} // namespace tav::rules
