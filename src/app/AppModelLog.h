#pragma once

#include <QLoggingCategory>

namespace tarvik {

// The system log of an opened rider's model ("tarvik.startup").
Q_DECLARE_LOGGING_CATEGORY(startupLog)

} // namespace tarvik
