#pragma once

// For tests: the client of a build without a backend.

#include "account/client/UrlDataLoading.h"
#include "account/client/VelmoraClient.h"
#include "account/client/VelmoraTransportError.h"

#include <memory>

namespace tarvik::testing_support {

// A loader that is never reached: the client refuses before it would load.
class UnreachableLoader final : public UrlDataLoading {
public:
    QCoro::Task<HttpReply> data(HttpRequest) override
    {
        throw VelmoraTransportError("No backend in this test.");
        co_return HttpReply {};
    }
};

// A client of a build without a backend: every request fails before any traffic.
inline std::shared_ptr<VelmoraClient> unconfiguredClient()
{
    return std::make_shared<VelmoraClient>(QUrl(QStringLiteral("https://") + VelmoraClient::placeholderHost + "/"),
                                           std::make_shared<UnreachableLoader>());
}

} // namespace tarvik::testing_support
