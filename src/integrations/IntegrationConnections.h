#pragma once

#include "account/VelmoraIntegrationConnection.h"
#include "integrations/IntegrationState.h"

#include <QObject>

#include <optional>

namespace tarvik {

// The observable holder of the signed-in account's integrations snapshot: none until the session's
// first load, replaced wholesale by each later one and set back to none on sign-out. It loads
// nothing itself; the session model writes it. Main thread only.
class IntegrationConnections : public QObject {
    Q_OBJECT

public:
    const std::optional<VelmoraIntegrationSnapshot>& snapshot() const { return current; }
    void setSnapshot(std::optional<VelmoraIntegrationSnapshot> snapshot)
    {
        current = std::move(snapshot);
        emit snapshotChanged();
    }

    // The kind's state in the snapshot; none while it has not been loaded.
    std::optional<IntegrationState> state(RideIntegration kind) const
    {
        if (!current)
            return std::nullopt;
        return integrationState(*current, kind);
    }

signals:
    void snapshotChanged();

private:
    std::optional<VelmoraIntegrationSnapshot> current;
};

} // namespace tarvik
