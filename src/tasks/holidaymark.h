#pragma once

#include <QColor>

namespace tav::tasks {

// How the task windows mark a job dated on a holiday: pink behind dark red, the holiday's name as the
// tooltip. Only a mark: the job keeps its date.
inline QColor holidayBackground()
{
    return {255, 200, 200};
}

inline QColor holidayText()
{
    return {160, 0, 0};
}

} // namespace tav::tasks
