/*
 * Loads course QML into a test view, finds the visible item of a given name and saves a grab of
 * the view as a PNG.
 */
#include "CoursesFixture.h"

#include <QDir>

namespace tarvik::testing {

QQuickItem* CoursesView::loadCourses(const QString& body, QSize size, const QColor& background)
{
    return load(QStringLiteral("import QtQuick.Controls\nimport Tarvik.Courses\n") + body, size, background);
}

// Items that exist but are hidden are passed over, so nullptr means absent, hidden or nothing
// loaded yet.
QQuickItem* CoursesView::find(const char* objectName) const
{
    if (!root())
        return nullptr;
    for (QQuickItem* item : items(root(), objectName)) {
        if (item->isVisible())
            return item;
    }
    return nullptr;
}

void CoursesView::keepPicture(const QString& name)
{
    const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
    QDir().mkpath(folder);
    grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace tarvik::testing
