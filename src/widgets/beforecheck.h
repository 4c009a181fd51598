#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace tav {

// A step run before a record action: a window hands what is typed to the record. A step that returns a
// truth value may stop the action (false: a typed value was refused and reported); one that returns
// nothing never stops it.
using BeforeCheck = std::function<bool()>;

template <class Step> BeforeCheck beforeCheck(Step step)
{
    if constexpr (std::is_convertible_v<std::invoke_result_t<Step&>, bool>)
        return BeforeCheck(std::move(step));
    else
        return [step = std::move(step)]() mutable {
            step();
            return true;
        };
}

} // namespace tav
