/*
 * Looks up a symbol name and a light and dark RGB value from a role's name, without any state.
 * Names are matched exactly, case included, and boardOrder() returns the same strings that the
 * lookups take.
 */
#include "DeskDeviceRoles.h"

namespace tarvik {

QString DeskDeviceRoles::symbol(const QString& role)
{
    if (role == QLatin1String("trainer"))
        return QStringLiteral("bolt.circle");
    if (role == QLatin1String("heartRate"))
        return QStringLiteral("heart.fill");
    if (role == QLatin1String("power"))
        return QStringLiteral("bolt.fill");
    if (role == QLatin1String("cadence"))
        return QStringLiteral("arrow.triangle.2.circlepath");
    // "controller" has no branch of its own and lands here together with any unknown name.
    return QStringLiteral("plusminus.circle.fill");
}

uint DeskDeviceRoles::light(const QString& role)
{
    if (role == QLatin1String("heartRate"))
        return 0xFF2D55;
    if (role == QLatin1String("power"))
        return 0xFF9500;
    if (role == QLatin1String("cadence"))
        return 0x007AFF;
    if (role == QLatin1String("controller"))
        return 0xAF52DE;
    // An unknown role gives the same 0 as the trainer, so 0 means no colour from this table and
    // not black.
    return 0;
}

uint DeskDeviceRoles::dark(const QString& role)
{
    if (role == QLatin1String("heartRate"))
        return 0xFF375F;
    if (role == QLatin1String("power"))
        return 0xFF9F0A;
    if (role == QLatin1String("cadence"))
        return 0x0A84FF;
    if (role == QLatin1String("controller"))
        return 0xBF5AF2;
    return 0;
}

QStringList DeskDeviceRoles::boardOrder()
{
    return {QStringLiteral("trainer"), QStringLiteral("power"), QStringLiteral("cadence"), QStringLiteral("heartRate"),
            QStringLiteral("controller")};
}

} // namespace tarvik
