#pragma once

// For tests on virtual time: the local backend's own endpoints, faults and state reached without a
// socket, so a request is answered before its task next suspends. The client above it is the real
// one; tests of the client itself go over HTTPS (VelmoraBackendFixture.h).

#include "account/client/UnconfiguredClient.h"
#include "account/client/UrlDataLoading.h"
#include "account/client/VelmoraClient.h"
#include "account/client/VelmoraTransportError.h"
#include "localbackend/LocalBackend.h"

#include <memory>

namespace tarvik::testing_support {

class DirectBackendLoader final : public UrlDataLoading {
public:
    explicit DirectBackendLoader(localbackend::LocalBackend& backend) : backend(backend) {}

    QCoro::Task<HttpReply> data(HttpRequest request) override
    {
        std::map<QByteArray, QByteArray> headers;
        for (const auto& [name, value] : request.headers)
            headers[name.toLower()] = value;
        const QByteArray target = request.url.path(QUrl::FullyEncoded).toLatin1() +
                                  (request.url.hasQuery() ? "?" + request.url.query(QUrl::FullyEncoded).toLatin1() : QByteArray());
        auto response = backend.respond(localbackend::LocalBackend::request(request.method, target, headers, request.body));
        if (!response)
            throw VelmoraTransportError("The network connection was lost.");
        co_return HttpReply {response->body, response->status};
    }

private:
    localbackend::LocalBackend& backend;
};

// A client of `backend` over the direct loader.
inline std::shared_ptr<VelmoraClient> directClient(localbackend::LocalBackend& backend)
{
    return std::make_shared<VelmoraClient>(backend.baseURL(), std::make_shared<DirectBackendLoader>(backend));
}

} // namespace tarvik::testing_support
