#pragma once

// The states of a view a reach test walks through: each made in turn, the window settled, and
// what a rider without a mouse cannot use in it then listed as failures under the state's name.

#include "Testing/PressReach.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tarvik::testing {

struct ReachState {
    const char* name;
    std::function<void()> make;

    // Makes each of `states` in turn and, once `settle` has run, expects no shortfall in the
    // whole window.
    static void expectEachReached(QQuickWindow* window, const std::vector<ReachState>& states, const std::function<void()>& settle)
    {
        for (const ReachState& state : states) {
            SCOPED_TRACE(state.name);
            state.make();
            settle();
            const QStringList found = PressReach::shortfalls(window, window->contentItem());
            EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
        }
    }
};

} // namespace tarvik::testing
