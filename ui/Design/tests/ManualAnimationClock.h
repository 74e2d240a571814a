#pragma once

#include <QAnimationDriver>

namespace tarvik::testing {

// Drives every Qt Quick animation on virtual time: while installed, animations move only when
// the test steps the clock, so a view test can look at a fade half-way and after it ends.
class ManualAnimationClock final : public QAnimationDriver {
public:
    ManualAnimationClock() { install(); }
    ~ManualAnimationClock() override { uninstall(); }

    void step(qint64 milliseconds)
    {
        // Small steps, as frames would come, so chained animations start on time.
        for (qint64 left = milliseconds; left > 0; left -= 16) {
            now_ += left < 16 ? left : 16;
            advance();
        }
    }
    // Time since the driver last started: Qt starts it afresh, counting from zero, each time
    // animations begin to run after none did.
    qint64 elapsed() const override { return now_ - startedAt_; }

protected:
    void start() override
    {
        startedAt_ = now_;
        QAnimationDriver::start();
    }

private:
    qint64 now_ = 0;
    qint64 startedAt_ = 0;
};

} // namespace tarvik::testing
