#pragma once

#include "KitFixture.h"

#include <QString>

namespace tarvik::testing {

// A kit view with the devices module imported as well.
class DevicesView : public KitView {
public:
    using KitView::KitView;

    QQuickItem* loadDevices(const QString& body, QSize size, const QColor& background = Qt::white);
    // The first visible item of that name in the item tree (loaders and repeaters included).
    QQuickItem* find(const char* objectName) const;
    // Keeps a picture of the window as <name>.png in the test output for people to look at.
    void keepPicture(const QString& name);
};

} // namespace tarvik::testing
