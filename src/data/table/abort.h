#pragma once

namespace tav::table {

// Thrown by a before-event handler (beforeInsert, beforePost, beforeDelete, beforeCancel) to abandon the
// operation silently: the operation then returns false and the table keeps its state.
struct Abort
{
};

} // namespace tav::table
