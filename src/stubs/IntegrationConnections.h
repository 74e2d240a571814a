#pragma once

#include "account/VelmoraIntegrationConnection.h"

#include <QObject>

#include <optional>

namespace tarvik {

// The observable holder of the account's integrations snapshot. Replaced by the integrations issue.
class IntegrationConnections : public QObject {
    Q_OBJECT

public:
    const std::optional<VelmoraIntegrationSnapshot>& snapshot() const { return current; }
    void setSnapshot(std::optional<VelmoraIntegrationSnapshot> snapshot)
    {
        current = std::move(snapshot);
        emit snapshotChanged();
    }

signals:
    void snapshotChanged();

private:
    std::optional<VelmoraIntegrationSnapshot> current;
};

} // namespace tarvik
