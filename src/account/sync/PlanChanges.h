#pragma once

#include <QObject>

namespace tarvik {

// The process-wide revision of the rider's plans: the stores of scheduled, created and imported
// workouts raise it after each successful write, and the pages that show plans reload when it
// changes. `revision` belongs to the main thread.
class PlanChanges final : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    static PlanChanges& shared();

    int revision() const { return current; }

    // From any thread; the revision goes up by one in a task queued on the main thread.
    static void note();

signals:
    void revisionChanged();

private:
    PlanChanges() = default;
    void raise();

    int current = 0;
};

} // namespace tarvik
