#pragma once

#include "FuzzInput.h"
#include "account/VelmoraSyncError.h"
#include "account/client/HttpExchange.h"
#include "account/client/VelmoraClient.h"

#include <exception>

namespace tarvik::fuzz {

// The promise of a call whose answer carries nothing but its status (a save, a sign-out, the end
// of a ride presence): it comes back on a 2xx answer and is refused otherwise, with the client's
// error, which for a 403 is the invite gate exactly when the body says so. `refused` is what
// `settle` gave.
inline void checkStatusOutcome(const HttpReply& answer, const std::exception_ptr& refused)
{
    const bool success = answer.status >= 200 && answer.status <= 299;
    if (success && refused)
        fail("a call refused an answer of success");
    if (!success && !refused)
        fail("a call came back from an answer of failure");
    if (!refused)
        return;
    try {
        std::rethrow_exception(refused);
    } catch (const VelmoraSyncError& error) {
        const bool invite = answer.status == 403 && VelmoraClient::inviteRequired(answer.body).has_value();
        if (error.is(VelmoraSyncError::Kind::inviteRequired) != invite)
            fail("a refusal taken for the invite gate, or the invite gate for another");
        if (error.description().empty())
            fail("a refusal without a text for the rider");
    } catch (...) {
        fail("a refusal other than the client's own error");
    }
}

} // namespace tarvik::fuzz
