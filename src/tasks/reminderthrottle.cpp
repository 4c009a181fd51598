/*
 * Permits a call once the interval since the last permitted one has passed; refused calls do not
 * restart it.
 */
#include "reminderthrottle.h"

namespace tav::tasks {

bool ReminderThrottle::mayRun()
{
    if (m_since.isValid() && m_since.elapsed() < m_interval)
        return false;
    m_since.start();
    return true;
}

} // namespace tav::tasks
