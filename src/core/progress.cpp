/*
 * Holds the current progress receiver, with a do-nothing default so callers can report without a
 * null check.
 */
#include "progress.h"

namespace tav {

namespace {
class SilentProgress final : public Progress
{
public:
    void begin(const QString&, const QString&) override {}
    void setLabel(const QString&) override {}
    void setValue(int) override {}
    void end() override {}
};

SilentProgress g_silent;
Progress* g_progress = &g_silent;
} // namespace

Progress& progress()
{
    return *g_progress;
}

void setProgress(Progress* p)
{
    // Only the pointer is kept, so a receiver must be replaced before it is destroyed.
    g_progress = p ? p : &g_silent;
}

} // namespace tav
