/*
 * Registers the logo provider on a QML engine and builds image URLs under the same name, which is
 * how they reach it.
 */
#include "DeskClubLogos.h"

#include "DeskClubLogoProvider.h"

#include <QQmlEngine>

namespace tarvik {

DeskClubLogos::DeskClubLogos(QQmlEngine* engine)
{
    // A provider already under this name is kept; a new one belongs to the engine, and a null
    // engine is skipped.
    const QString name = QString::fromLatin1(DeskClubLogoProvider::name);
    if (engine && !engine->imageProvider(name))
        engine->addImageProvider(name, new DeskClubLogoProvider);
}

DeskClubLogos* DeskClubLogos::create(QQmlEngine* engine, QJSEngine*)
{
    return new DeskClubLogos(engine);
}

QUrl DeskClubLogos::source(const QString& logo) const
{
    if (logo.isEmpty())
        return {};
    return QUrl(QStringLiteral("image://") + QString::fromLatin1(DeskClubLogoProvider::name) + QLatin1Char('/') +
                DeskClubLogoProvider::idOf(logo));
}

} // namespace tarvik
