#include "WindowFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickWindow>
#include <QtQuickTest/quicktest.h>

namespace tarvik::testing {

void WindowFrame::draw(QQuickWindow& window)
{
    // A layout settles within a few passes; more would be a binding that never settles, which
    // the view's own test shows.
    constexpr int passes = 4;
    for (int i = 0; i < passes; ++i) {
        if (window.isExposed()) {
            // What the platform's update timer delivers: a whole frame of the render loop.
            QEvent frame(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(&window, &frame);
        } else {
            window.grabWindow();
        }
        if (!QQuickTest::qIsPolishScheduled(&window))
            return;
    }
}

} // namespace tarvik::testing
