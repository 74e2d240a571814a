#pragma once

#include "foundation/qt/TaskHandle.h"

namespace tarvik {

// What the tests read inside TaskHandle: state the program keeps to itself.
struct TaskHandleInternals {
    // True when the task has finished by throwing.
    template<typename T>
    static bool hasFailed(const TaskHandle<T>& it)
    {
        return it.state->finished && it.state->error != nullptr;
    }
};

} // namespace tarvik
