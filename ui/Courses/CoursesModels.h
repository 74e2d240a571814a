#pragma once

#include "desktop/DesktopShellModel.h"
#include "desktop/courses/DeskCourses.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace tarvik {

// The courses model the pages hand the course views, and its course and climb rows, known to QML
// by name so that a view types the property it takes one in and the QML tools check what it reads
// of it. They live in their domain library and are never made in QML.
namespace courses_models {

struct DeskCoursesType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskCourses)
    QML_NAMED_ELEMENT(DeskCourses)
    QML_UNCREATABLE("made by the shell model")
};

struct DeskCourseRowValue {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskCourseRow)
    QML_VALUE_TYPE(courseRow)
};

struct DeskCourseClimbLineValue {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskCourseClimbLine)
    QML_VALUE_TYPE(courseClimbLine)
};

// The shell model the course step's logic is given, known by its properties only: its own name is
// the home's.
struct DesktopShellModelType {
    Q_GADGET
    QML_FOREIGN(tarvik::DesktopShellModel)
    QML_ANONYMOUS
};

} // namespace courses_models

} // namespace tarvik
