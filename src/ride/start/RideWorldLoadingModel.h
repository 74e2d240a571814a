#pragma once

#include "foundation/ScheduledWork.h"
#include "foundation/Scheduler.h"

#include <QObject>

namespace tarvik {

// The cover over a world that is not ready yet: black at once, its spinner only after 0.3 s, so
// a world that is ready at once never flashes one. The cover does not know when the world is
// ready; its owner removes it (and so this model, which cancels the wait). Main thread only.
class RideWorldLoadingModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool showsProgress READ showsProgress NOTIFY showsProgressChanged)

public:
    static constexpr double progressDelay = 0.3;

    explicit RideWorldLoadingModel(Scheduler& scheduler, QObject* parent = nullptr);

    bool showsProgress() const { return shows; }
    // The cover offers room for the text (and the large spinner): at least 320 × 240.
    Q_INVOKABLE static bool roomy(double width, double height) { return width >= 320 && height >= 240; }

signals:
    void showsProgressChanged();

private:
    bool shows = false;
    ScheduledWork wait;
};

} // namespace tarvik
