/*
 * Registers cancel callbacks, each held on the heap because std::stop_callback cannot move while
 * its registration must.
 */
#include "foundation/CancelToken.h"

namespace tarvik {

CancelRegistration CancelToken::onCancel(std::function<void()> callback) const
{
    if (!token.stop_possible())
        return {};
    return CancelRegistration(std::make_unique<CancelRegistration::Callback>(token, std::move(callback)));
}

} // namespace tarvik
