#pragma once

#include "KitFixture.h"

#include <QImage>
#include <QString>

namespace tarvik::testing {

// A kit view with the ride screen module imported as well.
class RideView : public KitView {
public:
    using KitView::KitView;

    // Loads `body` with Tarvik.RideScreen and QtQuick.Controls imported besides the kit.
    QQuickItem* loadRide(const QString& body, QSize size = {400, 200}, const QColor& background = Qt::white);
    // The first item of that name in the item tree (items made by loaders included).
    QQuickItem* find(const char* objectName) const;
    // Keeps a picture of the window as <name>.png in the test output for people to look at.
    void keepPicture(const QString& name);
};

// Keeps `image` as <name>.png in the test output folder.
void keepPicture(const QImage& image, const QString& name);

} // namespace tarvik::testing
