#pragma once

namespace tarvik {

// The last resort after SIGTERM: the app's main thread takes the signal, secures the ride and
// quits, but a main thread held in a call that does not return would keep the app alive for good.
// A thread of its own ends the process some seconds after the signal unless it ended by then.
class TerminationLastResort {
public:
    // Starts the thread, once per process; `seconds` from the signal to the end.
    static void start(int seconds);
    // From the SIGTERM handler (async-signal-safe): the time starts.
    static void noteSignal();
};

} // namespace tarvik
