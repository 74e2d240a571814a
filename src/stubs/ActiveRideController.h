#pragma once

namespace tarvik {

// The controller of the ride in progress. Only its status exists so far; the ride controller
// itself replaces this.
class ActiveRideController {
public:
    enum class Status { idle, active, saving, complete };

    Status status() const { return current; }
    // Until rides exist nothing but tests and stand-ins move the status.
    void setStatus(Status status) { current = status; }

private:
    Status current = Status::idle;
};

} // namespace tarvik
