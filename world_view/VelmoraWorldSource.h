#pragma once

#include <QObject>

namespace tarvik {

class VelmoraWorldView;

// What feeds a world view from QML: given as the view's `source`, it hands the view its route,
// course and style and then drives its inputs through the view's C++ setters. The ride's world
// display is one.
class VelmoraWorldSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void attach(VelmoraWorldView* view) = 0;
    virtual void detach(VelmoraWorldView* view) = 0;
};

} // namespace tarvik
