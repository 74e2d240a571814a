#pragma once
// One frame of a test's window, drawn as the window's own render loop draws one: hover for a
// pointer that rests while items move under it, the polish pass, the sync and the drawing. Test
// windows draw only when a test asks (the tests' environment sets the platform's update interval
// beyond any test's length), so what a test sees does not hang on how fast the machine runs it.

class QQuickWindow;

namespace tarvik::testing {

struct WindowFrame {
    // A frame, and another while the polish pass left items to place (a layout that moved an
    // item whose own layout then changes), as the render loop would draw next.
    static void draw(QQuickWindow& window);
};

} // namespace tarvik::testing
