#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvik {

// Reads one HTTP/1.1 answer from the bytes of a connection as they arrive, within limits: the
// status lines and headers of the answer (interim 1xx answers included) at most `headerBytes`
// together, the body at most `bodyBytes`, whether it comes with a Content-Length, chunked or up
// to the end of the connection. It stops at the first limit passed, so an endless header or body
// costs no more than the limit. Bytes after a complete answer are ignored.
class HttpResponseReader {
public:
    struct Limits {
        std::size_t headerBytes = 64 * 1024;
        std::size_t bodyBytes = 32 * 1024 * 1024;
    };
    enum class State { reading,
                       complete,
                       failed };
    enum class Failure { none,
                         headerTooLarge,
                         bodyTooLarge,
                         malformed,
                         truncated };

    // `bodiless`: the answer to a HEAD request, which has headers only.
    explicit HttpResponseReader(Limits limits, bool bodiless = false);
    HttpResponseReader() : HttpResponseReader(Limits {}) {}

    State feed(std::string_view bytes);
    // The connection ended: an answer read up to the end is complete, any other is truncated.
    State close();

    State state() const { return current; }
    Failure failure() const { return why; }
    int status() const { return code; }
    // Names in lower case, in the order received.
    const std::vector<std::pair<std::string, std::string>>& headers() const { return fields; }
    std::optional<std::string> header(std::string_view name) const;
    const std::string& body() const { return content; }

private:
    enum class Phase { head,
                       lengthBody,
                       chunkSize,
                       chunkData,
                       chunkEnd,
                       trailers,
                       untilClose,
                       done };

    void process();
    bool readHead();
    bool startBody();
    void fail(Failure failure);
    void completeAnswer();
    // One line from `pending` (without its line end), if a whole one is there.
    std::optional<std::string> takeLine();
    bool appendBody(std::string_view bytes);

    Limits limits;
    bool bodiless;
    State current = State::reading;
    Failure why = Failure::none;
    Phase phase = Phase::head;
    std::string pending;
    std::size_t headerBytesSeen = 0;
    std::size_t remaining = 0;
    int code = 0;
    std::vector<std::pair<std::string, std::string>> fields;
    std::string content;
};

} // namespace tarvik
