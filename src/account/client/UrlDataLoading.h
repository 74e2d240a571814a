#pragma once

#include "account/client/HttpExchange.h"

#include <qcoro/qcorotask.h>

namespace tarvik {

// Performs one HTTP request. Transport failures (no connection, time-out, TLS) throw
// VelmoraTransportError; nothing is retried.
class UrlDataLoading {
public:
    virtual ~UrlDataLoading() = default;
    virtual QCoro::Task<HttpReply> data(HttpRequest request) = 0;
};

} // namespace tarvik
