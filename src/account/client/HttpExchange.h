#pragma once

#include "account/client/ParsedBody.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

#include <memory>

namespace tarvik {

// One complete HTTP request: address, method, headers, body, time limits and how large an answer
// may be.
struct HttpRequest {
    QUrl url;
    QByteArray method = "GET";
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // The longest wait for the next byte of the answer.
    double timeoutSeconds = 60;
    // The longest the whole request may take, however the bytes arrive.
    double deadlineSeconds = 60;
    // The largest answer body taken; 0: the loader's own limit. A larger one fails the request.
    qint64 maxBodyBytes = 0;
    // Whether the answer is JSON to read before it is handed over (off the main thread where the
    // loader can).
    bool parseJSON = false;

    QByteArray header(const QByteArray& name) const
    {
        for (const auto& [key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return {};
    }
};

// What came back: the body and the status (0 when the answer was not an HTTP answer), and the
// body's JSON when the loader read it already.
struct HttpReply {
    QByteArray body;
    int status = 0;
    mutable std::shared_ptr<const ParsedBody> parsed = nullptr;

    bool isHTTP() const { return status > 0; }
    // The body as JSON, read now when the loader did not; JsonError for a body that is not JSON.
    const Json& json() const
    {
        if (!parsed)
            parsed = ParsedBody::of(std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
        return parsed->json();
    }
};

} // namespace tarvik
