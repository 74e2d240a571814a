#pragma once

#include "stubs/VelmoraSession.h"

#include <qcoro/qcorotask.h>

#include <string>

namespace tarvik {

// The account backend's operations, as the rider accounts and later the ride sync use them.
class VelmoraServing {
public:
    virtual ~VelmoraServing() = default;
    virtual std::string baseURL() const = 0;
    // Revokes `session` at the backend; throws VelmoraSyncError on transport or status errors.
    virtual QCoro::Task<> signOut(VelmoraSession session) = 0;
    // Tells the backend that the account finished onboarding; throws like signOut. Backends that
    // do not take the report fail as an unreachable one does.
    virtual QCoro::Task<> reportOnboardingCompleted(VelmoraSession session);
};

} // namespace tarvik
