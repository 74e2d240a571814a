/*
 * Asks the desktop's settings service for one value over D-Bus and turns each usable answer into a
 * preferenceChanged signal. start() subscribes first and then sends one asynchronous read; the
 * reply and the later change messages both go through preferenceFromValue before a signal is
 * emitted. No answer is stored here, so follow() has to be called before an answer arrives for the
 * Appearance to receive it.
 */
#include "ColorSchemePortal.h"

#include "Appearance.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>

namespace tarvik {

Q_LOGGING_CATEGORY(portalLog, "tarvik.appearance")

ColorSchemePortal::ColorSchemePortal(QDBusConnection bus, QObject* parent) : QObject(parent), bus(std::move(bus)) {}

std::optional<ColorSchemePreference> ColorSchemePortal::preferenceFromValue(const QVariant& value)
{
    QVariant inner = value;
    // Unwrap variant-in-variant, as deep as the portal nests it (with a bound against loops).
    for (int depth = 0; depth < 8; ++depth) {
        if (inner.canConvert<QDBusVariant>() && inner.metaType() == QMetaType::fromType<QDBusVariant>()) {
            inner = inner.value<QDBusVariant>().variant();
        } else if (inner.metaType() == QMetaType::fromType<QDBusArgument>()) {
            const auto argument = inner.value<QDBusArgument>();
            // asVariant() reads a variant only; a struct, array or map at this point cannot be a
            // colour scheme number.
            if (argument.currentType() != QDBusArgument::VariantType)
                return std::nullopt;
            inner = argument.asVariant();
        } else {
            break;
        }
    }
    // Up to eight wrappers are peeled off. A ninth would still be a variant here, fall into the
    // default case and give no preference.
    switch (inner.metaType().id()) {
    case QMetaType::UInt:
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::Short:
    case QMetaType::ULongLong:
    case QMetaType::LongLong:
        return colorSchemePreference(inner.toLongLong());
    default:
        return std::nullopt;
    }
}

void ColorSchemePortal::start()
{
    // Subscribing before reading leaves no gap in which a change could be missed between the reply
    // and the subscription.
    const bool subscribed = bus.connect(QString::fromLatin1(service), QString::fromLatin1(path), QString::fromLatin1(interface),
                                        QStringLiteral("SettingChanged"), this, SLOT(settingChanged(QDBusMessage)));
    if (!subscribed)
        qCInfo(portalLog) << "desktop colour scheme changes are not followed:" << bus.lastError().message();
    QDBusMessage read = QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                                       QString::fromLatin1(interface), QStringLiteral("Read"));
    read << QString::fromLatin1(appearanceNamespace) << QString::fromLatin1(colorSchemeKey);
    // The watcher is a child of this object, so a portal destroyed before the reply takes the
    // pending callback with it.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusMessage reply = call->reply();
        // A missing service or a refused call arrives as an error message. Nothing is emitted
        // then, and the listener keeps the preference it had.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            qCInfo(portalLog) << "no desktop colour scheme:" << reply.errorMessage();
            return;
        }
        if (auto preference = preferenceFromValue(reply.arguments().first()))
            emit preferenceChanged(*preference);
    });
}

void ColorSchemePortal::follow(Appearance& appearance)
{
    connect(this, &ColorSchemePortal::preferenceChanged, &appearance, &Appearance::setDesktopPreference);
}

void ColorSchemePortal::settingChanged(const QDBusMessage& message)
{
    const QVariantList arguments = message.arguments();
    // The signal reports other settings too. The size is tested first so that the three indexes
    // below stay in range.
    if (arguments.size() < 3 || arguments[0].toString() != QLatin1String(appearanceNamespace) ||
        arguments[1].toString() != QLatin1String(colorSchemeKey))
        return;
    if (auto preference = preferenceFromValue(arguments[2]))
        emit preferenceChanged(*preference);
}

} // namespace tarvik
