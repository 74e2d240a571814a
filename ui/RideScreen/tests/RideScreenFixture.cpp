/*
 * Builds the QML source for ride screen tests, looks items up by object name and writes pictures
 * to disk.
 */
#include "RideScreenFixture.h"

#include <QDir>

namespace tarvik::testing {

QQuickItem* RideView::loadRide(const QString& body, QSize size, const QColor& background)
{
    return load(QStringLiteral("import QtQuick.Controls\nimport Tarvik.RideScreen\n") + body, size, background);
}

QQuickItem* RideView::find(const char* objectName) const
{
    // Null stands both for nothing loaded and for no match. The root is tried first, so it wins
    // over a descendant of the same name.
    if (!root())
        return nullptr;
    if (root()->objectName() == QLatin1String(objectName))
        return root();
    const auto all = items(root(), objectName);
    return all.isEmpty() ? nullptr : all.first();
}

void RideView::keepPicture(const QString& name)
{
    // The qualifier is needed: inside the class the member's name hides the free function.
    testing::keepPicture(grab(), name);
}

void keepPicture(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
    QDir().mkpath(folder);
    image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace tarvik::testing
