#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One card of the integrations pane: the service's raw name and its connection flag.
class IntegrationCardRow {
    Q_GADGET
    QML_VALUE_TYPE(integrationCardRow)
    Q_PROPERTY(QString integration MEMBER integration CONSTANT)
    Q_PROPERTY(QVariant isConnected MEMBER isConnected CONSTANT)

public:
    QString integration;
    // true or false, or no value while the connection is being checked (the card's "Checking…").
    QVariant isConnected;

    bool operator==(const IntegrationCardRow&) const = default;
};

} // namespace tarvik
