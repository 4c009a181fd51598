/*
 * Holds the shared search text and quick-search switch in two file-local variables: empty and off
 * at start, without locking.
 */
#include "searchtext.h"

namespace tav {

namespace {
QString g_searchText;
bool g_quickSearch = false;
} // namespace

QString lastSearchText()
{
    return g_searchText;
}

void setLastSearchText(const QString& text)
{
    g_searchText = text.toUpper();
}

bool quickSearchSwitch()
{
    return g_quickSearch;
}

void setQuickSearchSwitch(bool on)
{
    g_quickSearch = on;
}

} // namespace tav
