#pragma once

#include "integrations/IntegrationState.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// What the integration cards, headers and badges show of a service, by its raw value ("strava",
// "intervals", "appleHealth", "discord", "trainingpeaks"). A connection flag is true, false, or
// undefined/null while the state is still being checked.
class DeskIntegrationLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static DeskIntegrationLogic* create(QQmlEngine*, QJSEngine*) { return new DeskIntegrationLogic; }

    // The services of the integrations page, in the order it lists them.
    Q_INVOKABLE static QStringList listed();
    Q_INVOKABLE static QString title(const QString& integration);
    Q_INVOKABLE static QString logoAsset(const QString& integration);
    Q_INVOKABLE static QString pitch(const QString& integration);
    // "Connected", "Not connected" or "Checking connection".
    Q_INVOKABLE static QString connectionLabel(const QVariant& isConnected);
    // A logo's corner radius: a quarter of its side, a little less.
    Q_INVOKABLE static double logoRadius(double size);
    // The accessible name of an error notice.
    Q_INVOKABLE static QString errorLabel(const QString& message);

    // A page's connection status by name ("loading", "connected", "notConnected",
    // "reconnectRequired", "velmoraRequired").
    static QString statusName(IntegrationConnectionStatus status);
    // The header's flag of a status: undefined while loading, true only when connected.
    static QVariant connectionFlag(IntegrationConnectionStatus status);
};

} // namespace tarvik
