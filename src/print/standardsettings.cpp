/*
 * Wraps each access in a temporary switch of the shared settings object to one fixed section. The
 * accessors pass a small lambda to inStandard, which switches, runs it and switches back, so a
 * caller need not care which section is current.
 */
#include "standardsettings.h"

#include <QDate>

#include "core/settings.h" // after QDate: the header uses it undeclared

namespace tav {

namespace {

const QString kStandard = QStringLiteral("STANDARD");

template <typename F> auto inStandard(F&& f)
{
    Settings& s = settings();
    const QString previous = s.section();
    // Case is ignored, so a caller already in "standard" gets a direct call with no switch there
    // and back.
    if (previous.compare(kStandard, Qt::CaseInsensitive) == 0)
        return f(s);
    s.setSection(kStandard);
    auto result = f(s);
    s.setSection(previous);
    return result;
}

} // namespace

int standardInt(const QString& key)
{
    return inStandard([&](Settings& s) { return s.readInt(key); });
}

QString standardString(const QString& key)
{
    return inStandard([&](Settings& s) { return s.readString(key); });
}

bool standardBool(const QString& key)
{
    return inStandard([&](Settings& s) { return s.readBool(key); });
}

void writeStandardInt(const QString& key, int value)
{
    inStandard([&](Settings& s) {
        s.writeInt(key, value);
        // inStandard stores the result in a variable, which cannot be void, so the writers return
        // a dummy 0.
        return 0;
    });
}

void writeStandardString(const QString& key, const QString& value)
{
    inStandard([&](Settings& s) {
        s.writeString(key, value);
        return 0;
    });
}

void writeStandardBool(const QString& key, bool value)
{
    inStandard([&](Settings& s) {
        s.writeBool(key, value);
        return 0;
    });
}

} // namespace tav
