#pragma once

#include <QLoggingCategory>

#include <exception>
#include <string>

namespace tarvik {

// The system log of the rider accounts ("tarvik.riders").
Q_DECLARE_LOGGING_CATEGORY(ridersLog)

// The rider-readable text of a caught error.
std::string describeError(const std::exception& error);

} // namespace tarvik
