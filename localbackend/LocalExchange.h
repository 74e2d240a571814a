#pragma once

#include "foundation/Json.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <map>
#include <optional>
#include <string>

namespace tarvik::localbackend {

// One request as the local backend received it.
struct LocalRequest {
    QByteArray method;
    QString path;                                    // decoded, without the leading "/"
    QString rawPath;                                 // as sent, percent-encoded
    std::map<QString, QString> query;                // first value of each name, decoded
    QList<QPair<QByteArray, QByteArray>> queryItems; // every item in order, as sent
    std::map<QByteArray, QByteArray> headers;        // names in lower case
    QByteArray body;
    std::map<std::string, std::string> params; // the {names} of the route pattern

    QByteArray header(const QByteArray& name) const
    {
        const auto it = headers.find(name.toLower());
        return it == headers.end() ? QByteArray() : it->second;
    }
    // The bearer token, when the request carries one.
    std::optional<std::string> bearer() const;
    // The body as a JSON object; an empty object for a body that is not one.
    Json json() const;
    std::string param(const std::string& name) const
    {
        const auto it = params.find(name);
        return it == params.end() ? std::string() : it->second;
    }
};

// The answer of an endpoint.
struct LocalResponse {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> headers;
    // A Content-Length other than the body's, to stand for a connection lost mid-body.
    std::optional<qint64> declaredLength = std::nullopt;
    // Keeps the connection open after the body, as a server that stalls mid-transfer.
    bool holdOpen = false;
    // Sends the headers at once and then the body one byte every this many milliseconds.
    int dripMilliseconds = 0;
    // Sends the status line and then header lines without end, until the client hangs up.
    bool endlessHeader = false;

    static LocalResponse of(const Json& body, int status = 200)
    {
        return {status, QByteArray::fromStdString(body.dump()), "application/json", {}};
    }
    static LocalResponse empty(int status = 204) { return {status, {}, {}, {}}; }
    static LocalResponse error(int status, const std::string& error, std::optional<std::string> code = std::nullopt)
    {
        Json j = Json::object();
        j["error"] = error;
        if (code)
            j["code"] = *code;
        return of(j, status);
    }
};

// How an endpoint is told to misbehave. Applied before the endpoint runs; `times` answers are
// spoilt, then it behaves again (negative: for good).
struct LocalFault {
    std::optional<int> status; // answer this status (with `body`, or an empty JSON object)
    std::optional<Json> body;
    int delayMilliseconds = 0;         // answer this much later
    bool drop = false;                 // close the connection without an answer
    bool malformed = false;            // a 200 whose body is not JSON
    std::optional<QString> redirectTo; // a 307 to this address
    bool afterHandling = false;        // run the endpoint first (its effects stay), then spoil the answer
    int dripMilliseconds = 0;          // send the answer's body one byte every this many milliseconds
    bool endlessHeader = false;        // a status line, then header lines that never end
    qint64 paddedTo = 0;               // a JSON object answer grown to about this many bytes (a "padding" member)
    int times = -1;
};

} // namespace tarvik::localbackend
