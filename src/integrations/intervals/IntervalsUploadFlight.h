#pragma once

#include <QObject>

#include <exception>

namespace tarvik {

// One ride's upload to Intervals.icu in flight; a second send of the same ride waits for its
// `finished` and shares its end. Main thread.
class IntervalsUploadFlight final : public QObject {
    Q_OBJECT

public:
    bool done = false;
    std::exception_ptr error;
    void finish(std::exception_ptr failed)
    {
        error = failed;
        done = true;
        emit finished();
    }

signals:
    void finished();
};

} // namespace tarvik
