// Fuzz target: the HTTP/1.1 answer reader. The first bytes choose the limits, whether the answer
// is to a HEAD request and where the connection splits the rest into reads. Whatever arrives,
// the reader keeps within its limits, settles once, and reads the same answer however the bytes
// are split.
#include "FuzzInput.h"
#include "network/HttpResponseReader.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

using tarvik::HttpResponseReader;

// Holds what the reader shows after one pass over an answer, so two passes compare member by
// member. The fuzz entry turns its input into limits, flags and split offsets, then takes one
// unsplit pass as the baseline. Each split pass must equal that baseline, and every pass also
// checks the reader's own rules along the way.
struct Outcome {
    HttpResponseReader::State state;
    HttpResponseReader::Failure failure;
    int status;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    bool operator==(const Outcome&) const = default;
};

void checkLimits(const HttpResponseReader& reader, const HttpResponseReader::Limits& limits)
{
    if (reader.body().size() > limits.bodyBytes)
        tarvik::fuzz::fail("a body over its limit was kept");
    // Only names and values are summed; colons and line ends are left out.
    std::size_t headerBytes = 0;
    for (const auto& [name, value] : reader.headers())
        headerBytes += name.size() + value.size();
    if (headerBytes > limits.headerBytes)
        tarvik::fuzz::fail("headers over their limit were kept");
}

// The splits must be ascending offsets no greater than the size of bytes: substr throws past the
// end, and a falling offset would wrap the length. A repeated offset feeds an empty piece.
Outcome read(std::string_view bytes, const std::vector<std::size_t>& splits, const HttpResponseReader::Limits& limits,
             bool bodiless, bool closed)
{
    HttpResponseReader reader(limits, bodiless);
    std::size_t from = 0;
    for (const std::size_t to : splits) {
        reader.feed(bytes.substr(from, to - from));
        // Checked after each piece, so an excess that a later piece would clear still shows.
        checkLimits(reader, limits);
        from = to;
    }
    reader.feed(bytes.substr(from));
    checkLimits(reader, limits);
    if (closed)
        reader.close();
    // Copied before the extra calls below, so the body can be compared with what it was.
    Outcome outcome {reader.state(), reader.failure(), reader.status(), reader.headers(), reader.body()};
    if (outcome.state == HttpResponseReader::State::reading && closed)
        tarvik::fuzz::fail("a closed connection left the answer unsettled");
    if ((outcome.state == HttpResponseReader::State::failed) != (outcome.failure != HttpResponseReader::Failure::none))
        tarvik::fuzz::fail("a failure without a reason, or a reason without a failure");
    if (outcome.state == HttpResponseReader::State::complete && (outcome.status < 200 || outcome.status > 599))
        tarvik::fuzz::fail("a complete answer without a final status");
    if (outcome.state == HttpResponseReader::State::failed && !outcome.body.empty())
        tarvik::fuzz::fail("a failed answer kept its body");
    if (outcome.state != HttpResponseReader::State::reading) {
        // A settled answer stays as it is.
        const auto state = outcome.state;
        // When closed is set, this closes the reader a second time.
        if (reader.feed("HTTP/1.1 200 OK\r\n\r\n") != state || reader.close() != state || reader.body() != outcome.body)
            tarvik::fuzz::fail("a settled answer changed");
    }
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tarvik::fuzz::FuzzInput input(data, size);
    const std::uint8_t shape = input.byte();
    HttpResponseReader::Limits limits;
    if (shape & 1) {
        // Header limits run from 16 to 1036 bytes and body limits from 0 to 2040.
        limits.headerBytes = 16 + std::size_t(input.byte()) * 4;
        limits.bodyBytes = std::size_t(input.byte()) * 8;
    }
    const bool bodiless = shape & 2;
    const bool closed = shape & 4;
    std::vector<std::size_t> cuts;
    for (std::uint8_t n = input.byte() % 8; n > 0; --n)
        cuts.push_back(input.byte());
    const std::string_view bytes = tarvik::fuzz::FuzzInput::text(input.rest());
    std::vector<std::size_t> splits;
    std::size_t at = 0;
    for (const std::size_t cut : cuts) {
        // Each cut is a distance from the previous one: cuts 3, 0, 5 over six bytes give splits 3
        // and 3, as 8 lies past the end.
        at += cut;
        if (at > bytes.size())
            break;
        splits.push_back(at);
    }
    const Outcome whole = read(bytes, {}, limits, bodiless, closed);
    std::vector<std::size_t> everyByte;
    // Longer input leaves this list empty, so its pass repeats the unsplit read.
    if (bytes.size() <= 512) {
        for (std::size_t i = 1; i < bytes.size(); ++i)
            everyByte.push_back(i);
    }
    for (const auto* split : {&splits, &everyByte}) {
        if (!(read(bytes, *split, limits, bodiless, closed) == whole))
            tarvik::fuzz::fail("the answer read differently when split into other reads");
    }
    return 0;
}
