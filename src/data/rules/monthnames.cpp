/*
 * Supplies the Norwegian month names; the list counts from 0, so month 1 reads entry 0 and month
 * 12 entry 11.
 */
#include "monthnames.h"

using namespace Qt::StringLiterals;

namespace tav::rules {

QStringList monthNames()
{
    return {u"Januar"_s, u"Februar"_s, u"Mars"_s,      u"April"_s,   u"Mai"_s,      u"Juni"_s,
            u"Juli"_s,   u"August"_s,  u"September"_s, u"Oktober"_s, u"November"_s, u"Desember"_s};
}

QString monthName(int month)
{
    return month >= 1 && month <= 12 ? monthNames().at(month - 1) : QString();
}

} // namespace tav::rules
