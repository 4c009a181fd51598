/*
 * Walks the table to collect bookmarks, leaving the cursor past the last record; a closed or empty
 * table gives an empty list.
 */
#include "viewkeys.h"

namespace tav::goods {

std::vector<table::Bookmark> viewBookmarks(table::Table& t, bool fromCurrent)
{
    std::vector<table::Bookmark> keys;
    if (!t.isOpen() || t.isEmpty())
        return keys;
    if (!fromCurrent)
        t.first();
    keys.reserve(size_t(t.recordCount()));
    while (!t.eof()) {
        keys.push_back(t.bookmark());
        t.next();
    }
    return keys;
}

} // namespace tav::goods
