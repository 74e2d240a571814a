/*
 * Turns a service's raw string into the texts and flags that the integration views show. kindOf
 * parses the string, the free functions of the integrations library supply the title, logo or
 * pitch, and a string that names no service gives an empty text instead of a failure. The status
 * functions translate the enum into names and into the flag that connectionLabel understands.
 * Nothing here keeps state.
 */
#include "DeskIntegrationLogic.h"

#include "foundation/StringTable.h"
#include "integrations/DeskConnection.h"
#include "integrations/RideIntegration.h"

#include <optional>

namespace tarvik {

namespace {

std::optional<RideIntegration> kindOf(const QString& raw)
{
    return integrationFromRawValue(raw.toStdString());
}

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

QStringList DeskIntegrationLogic::listed()
{
    QStringList raws;
    for (const auto kind : allIntegrations())
        raws.append(q(rawValue(kind)));
    return raws;
}

QString DeskIntegrationLogic::title(const QString& integration)
{
    const auto kind = kindOf(integration);
    // The tarvik:: prefix is needed: inside this member the plain name would find the member
    // itself, not the free function.
    return kind ? q(tarvik::title(*kind)) : QString();
}

QString DeskIntegrationLogic::logoAsset(const QString& integration)
{
    const auto kind = kindOf(integration);
    return kind ? q(tarvik::logoAsset(*kind)) : QString();
}

QString DeskIntegrationLogic::pitch(const QString& integration)
{
    const auto kind = kindOf(integration);
    return kind ? q(localizedText(tarvik::pitch(*kind))) : QString();
}

QString DeskIntegrationLogic::connectionLabel(const QVariant& isConnected)
{
    // Undefined and null both mean that the check is still running. toBool() would turn either
    // into false and so claim "Not connected".
    if (!isConnected.isValid() || isConnected.isNull())
        return q(DeskConnection::label(std::nullopt));
    return q(DeskConnection::label(isConnected.toBool()));
}

double DeskIntegrationLogic::logoRadius(double size)
{
    // A logo of side 50 gets a radius of 12.
    return size * 0.24;
}

QString DeskIntegrationLogic::errorLabel(const QString& message)
{
    return q(localizedText("Error: ")) + message;
}

QString DeskIntegrationLogic::statusName(IntegrationConnectionStatus status)
{
    switch (status) {
    case IntegrationConnectionStatus::loading: return QStringLiteral("loading");
    case IntegrationConnectionStatus::connected: return QStringLiteral("connected");
    case IntegrationConnectionStatus::notConnected: return QStringLiteral("notConnected");
    case IntegrationConnectionStatus::reconnectRequired: return QStringLiteral("reconnectRequired");
    case IntegrationConnectionStatus::velmoraRequired: return QStringLiteral("velmoraRequired");
    }
    return QStringLiteral("loading");
}

QVariant DeskIntegrationLogic::connectionFlag(IntegrationConnectionStatus status)
{
    // An empty variant keeps "not known yet" apart from false; reconnectRequired, for example,
    // gives false.
    if (status == IntegrationConnectionStatus::loading)
        return {};
    return status == IntegrationConnectionStatus::connected;
}

} // namespace tarvik
