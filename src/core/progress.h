#pragma once

#include <QString>

namespace tav {

// The small progress windows of long work ("Kobler til server, vent ......", "Åpner datafiler....."):
// rules and the data module report through this; the program installs a window, tests a recorder.
class Progress
{
public:
    virtual ~Progress() = default;
    virtual void begin(const QString& caption, const QString& label) = 0;
    virtual void setLabel(const QString& label) = 0;
    virtual void setValue(int value) = 0; // 0..100
    virtual void end() = 0;
};

Progress& progress();
void setProgress(Progress* progress); // not owned; null restores the silent default

} // namespace tav
