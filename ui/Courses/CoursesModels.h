#pragma once

#include "desktop/courses/DeskCourses.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace tarvik {

// The courses model the pages hand the course views, known to QML by name so that a view types
// the property it takes it in and the QML tools check what it reads of it. It lives in its
// domain library and is never made in QML.
namespace courses_models {

struct DeskCoursesType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskCourses)
    QML_NAMED_ELEMENT(DeskCourses)
    QML_UNCREATABLE("made by the shell model")
};

} // namespace courses_models

} // namespace tarvik
