/*
 * Maps a scene and appearance to a bundled picture, checking that it exists before giving out its
 * URL.
 */
#include "CoverStill.h"

#include "ride/controller/desktop/RideLoadingArt.h"

#include <QFile>

namespace tarvik {

QString CoverStill::resource(const QString& name)
{
    const QString path = QStringLiteral(":/tarvik/stills/") + name + QStringLiteral(".jpg");
    return QFile::exists(path) ? path : QString();
}

QString CoverStill::url(const QString& scene, bool dark) const
{
    const QString path = resource(QString::fromStdString(RideLoadingArt::file(scene.toStdString(), dark)));
    // The path already starts with ":/", so prefixing "qrc" completes the "qrc:/" URL.
    return path.isEmpty() ? QString() : QStringLiteral("qrc") + path;
}

} // namespace tarvik
