#pragma once

#include "ride/courses/Route.h"

#include <QMetaType>

// A course travels to the views inside a QVariant; every host and view shares this one
// declaration.
Q_DECLARE_METATYPE(tarvik::Route)
