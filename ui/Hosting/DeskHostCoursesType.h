#pragma once

#include "desktop/courses/DeskCourses.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace tarvik {

// The home's courses model as the hosting views hand it on (`DeskHostPicks.courses`), known to
// QML by its type; QML never makes one.
struct DeskHostCoursesType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskCourses)
    QML_ANONYMOUS
};

} // namespace tarvik
