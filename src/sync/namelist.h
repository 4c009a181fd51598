#pragma once

#include <QString>
#include <QStringList>

namespace tav::sync {

inline constexpr int kMaxNameParts = 31;
inline constexpr int kMaxNamePartLength = 20;

// The include or exclude list from its comma-separated text: the pieces in order, at most 31 of
// at most 20 characters each. Empty pieces are dropped, since an empty part occurs in every path
// and a stray comma would otherwise exclude (or include) everything.
QStringList parseNameList(const QString& text);

} // namespace tav::sync
