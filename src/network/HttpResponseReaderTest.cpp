/*
 * Feeds literal answers to the reader and compares the state, failure, status and body it ends
 * with. One test runs a table of good and broken answers, delivered in different splits under
 * default or very small limits; the other checks how header values are stored and looked up. No
 * socket is involved: a flag in the table stands for the end of the connection and leads to a
 * close() call.
 */
#include "network/HttpResponseReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

using State = HttpResponseReader::State;
using Failure = HttpResponseReader::Failure;

// The rows fill these members by position, so their order must match the table. Members left out
// keep the defaults, which describe a complete 200 answer.
struct ReadCase {
    const char* name;
    std::vector<std::string> pieces;
    bool closes = false; // the connection ends after the pieces
    HttpResponseReader::Limits limits {};
    bool bodiless = false;
    State state = State::complete;
    Failure failure = Failure::none;
    int status = 200;
    std::string body;
};

// Every answer read as it comes in its pieces and again one byte at a time, so no boundary
// between two reads changes what is read.
TEST(HttpResponseReaderTest, ReadsAnswersWithinTheirLimits)
{
    // 256 bytes for headers and 16 for the body, small enough for short literals to pass.
    const HttpResponseReader::Limits small {256, 16};
    // 17 bytes of status line and 300 of filler make 317 with no empty line, so the limit must act
    // on an unfinished head.
    const std::string endlessHeader = "HTTP/1.1 200 OK\r\n" + std::string(300, 'x');
    std::string endlessContinues;
    // One interim answer is 25 bytes. Ten make 250 and fit; the eleventh would bring 275 and
    // passes the limit of 256, which shows that the count runs on across interim answers.
    for (int i = 0; i < 20; ++i)
        endlessContinues += "HTTP/1.1 100 Continue\r\n\r\n";
    // Rows with `small` sit just past a limit: a body of 17 bytes against 16, or two chunks of 9
    // making 18. In the row with bytes after the trailers, head and trailers come to 55 bytes, so
    // the 300 that follow would break the limit if they were counted.
    const std::vector<ReadCase> cases {
        {"length", {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhel", "lo and more"}, false, {}, false, State::complete, Failure::none, 200, "hello"},
        {"chunked with extension and trailer",
         {"HTTP/1.1 201 Created\r\nTransfer-Encoding: gzip, chunked\r\n\r\n3;x=y\r\nabc\r\n", "A\r\n0123456789\r\n0\r\nT: 1\r\n\r\n"},
         false,
         {},
         false,
         State::complete,
         Failure::none,
         201,
         "abc0123456789"},
        {"up to the end of the connection", {"HTTP/1.0 200 OK\r\n\r\nall of it"}, true, {}, false, State::complete, Failure::none, 200, "all of it"},
        {"line feeds only", {"HTTP/1.1 404 Not Found\nContent-Length: 2\n\n{}"}, false, {}, false, State::complete, Failure::none, 404, "{}"},
        {"an interim answer first", {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nx"}, false, {}, false, State::complete, Failure::none, 200, "x"},
        {"no content", {"HTTP/1.1 204 No Content\r\n\r\n"}, false, {}, false, State::complete, Failure::none, 204, ""},
        {"a redirect is an answer", {"HTTP/1.1 307 Temporary Redirect\r\nLocation: https://e.example/\r\nContent-Length: 0\r\n\r\n"}, false, {}, false, State::complete, Failure::none, 307, ""},
        {"a HEAD answer has no body", {"HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\n"}, false, {}, true, State::complete, Failure::none, 200, ""},
        {"an endless header", {endlessHeader}, false, small, false, State::failed, Failure::headerTooLarge, 0, ""},
        {"endless interim answers", {endlessContinues}, false, small, false, State::failed, Failure::headerTooLarge, 0, ""},
        {"a declared body over the limit", {"HTTP/1.1 200 OK\r\nContent-Length: 17\r\n\r\n"}, false, small, false, State::failed, Failure::bodyTooLarge, 200, ""},
        {"a length past any number", {"HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n"}, false, small, false, State::failed, Failure::bodyTooLarge, 200, ""},
        {"chunks over the limit", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n9\r\n123456789\r\n9\r\n"}, false, small, false, State::failed, Failure::bodyTooLarge, 200, ""},
        {"a body to the end over the limit", {"HTTP/1.1 200 OK\r\n\r\n", std::string(17, 'b')}, false, small, false, State::failed, Failure::bodyTooLarge, 200, ""},
        {"bytes after the trailers in the same read",
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nx\r\n0\r\nT: 1\r\n\r\n" + std::string(300, 'z')},
         false,
         small,
         false,
         State::complete,
         Failure::none,
         200,
         "x"},
        {"endless trailers", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n", std::string(300, 't')}, false, small, false, State::failed, Failure::headerTooLarge, 200, ""},
        {"no HTTP status line", {"SSH-2.0-OpenSSH\r\n\r\n"}, false, {}, false, State::failed, Failure::malformed, 0, ""},
        {"a status out of range", {"HTTP/1.1 999 Odd\r\n\r\n"}, false, {}, false, State::failed, Failure::malformed, 0, ""},
        {"a header without a colon", {"HTTP/1.1 200 OK\r\nnonsense\r\n\r\n"}, false, {}, false, State::failed, Failure::malformed, 200, ""},
        {"a folded header", {"HTTP/1.1 200 OK\r\nA: 1\r\n  2\r\n\r\n"}, false, {}, false, State::failed, Failure::malformed, 200, ""},
        {"two lengths that differ", {"HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n"}, false, {}, false, State::failed, Failure::malformed, 200, ""},
        {"a bad chunk size", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n"}, false, {}, false, State::failed, Failure::malformed, 200, ""},
        {"a body cut short", {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n12345"}, true, {}, false, State::failed, Failure::truncated, 200, ""},
        {"headers cut short", {"HTTP/1.1 200 OK\r\nContent-"}, true, {}, false, State::failed, Failure::truncated, 0, ""},
    };
    for (const auto& c : cases) {
        for (const bool byteByByte : {false, true}) {
            // A reader keeps its final state, so both passes need a fresh one.
            HttpResponseReader reader(c.limits, c.bodiless);
            for (const auto& piece : c.pieces) {
                if (byteByByte) {
                    // The view covers a loop variable, which is enough because feed() copies what
                    // it keeps before it returns. Feeding goes on after the answer is settled, so
                    // the test also shows that later bytes change nothing.
                    for (const char byte : piece)
                        reader.feed(std::string_view(&byte, 1));
                } else {
                    reader.feed(piece);
                }
            }
            // Must follow the last piece: closing earlier would settle the answer before all its
            // bytes were read.
            if (c.closes)
                reader.close();
            // Names the row and the pass, since all rows share these expectations.
            const std::string what = std::string(c.name) + (byteByByte ? ", byte by byte" : "");
            EXPECT_EQ(reader.state(), c.state) << what;
            EXPECT_EQ(reader.failure(), c.failure) << what;
            // For a failed answer only the state and the failure are compared; its status and body
            // columns are not.
            if (c.state == State::complete) {
                EXPECT_EQ(reader.status(), c.status) << what;
                EXPECT_EQ(reader.body(), c.body) << what;
            }
        }
    }
}

TEST(HttpResponseReaderTest, HeadersAreFoundByNameInAnyCase)
{
    HttpResponseReader reader;
    // The value has two blanks before it and one after, to be trimmed. The length of 0 completes
    // the answer without a close().
    reader.feed("HTTP/1.1 200 OK\r\nX-Thing:  value \r\nLocation: /elsewhere\r\nContent-Length: 0\r\n\r\n");
    ASSERT_EQ(reader.state(), State::complete);
    // The lookups differ in case from the names as sent, in both directions: "X-Thing" is asked
    // for in lower case and "Location" in capitals.
    EXPECT_EQ(reader.header("x-thing"), std::optional<std::string>("value"));
    EXPECT_EQ(reader.header("LOCATION"), std::optional<std::string>("/elsewhere"));
    EXPECT_EQ(reader.header("missing"), std::nullopt);
}

} // namespace
} // namespace tarvik
