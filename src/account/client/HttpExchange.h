#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

namespace tarvik {

// One complete HTTP request: address, method, headers, body and time-out.
struct HttpRequest {
    QUrl url;
    QByteArray method = "GET";
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    double timeoutSeconds = 60;

    QByteArray header(const QByteArray& name) const
    {
        for (const auto& [key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return {};
    }
};

// What came back: the body and the status (0 when the answer was not an HTTP answer).
struct HttpReply {
    QByteArray body;
    int status = 0;
    bool isHTTP() const { return status > 0; }
};

} // namespace tarvik
