#pragma once

class QQuickWindow;

namespace tarvik {

// The app's Qt Quick windows draw their frames in turn. Each window renders on a thread of its
// own, and a software OpenGL driver (Mesa's swrast, as under Xvfb or without a GPU) can crash
// when two of them are inside it at once; the floating ride panel is the second window drawing
// all through a ride. A window that joins takes the one shared turn before it begins a frame
// and hands it back once the frame is presented. Windows that never join are not held.
class WindowFrameTurns {
public:
    // Idempotent; callable from the main thread for any window, before or after it is shown.
    static void join(QQuickWindow* window);
    static bool joined(const QQuickWindow* window);
};

} // namespace tarvik
