/*
 * Parses an answer as a state machine whose place in the answer is kept in `phase`, so a read may
 * end at whatever byte it likes. feed() queues bytes in `pending` and process() consumes them
 * phase by phase; readHead() takes the status line and fields, and startBody() picks from them how
 * the body is framed. Once a body runs by length or to the end of the connection, feed() bypasses
 * `pending` and appends directly. fail() and completeAnswer() settle the outcome, after which
 * feed() and close() only report it.
 */
#include "network/HttpResponseReader.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace tarvik {

namespace {

// The longest chunk-size line (size and extensions) taken.
constexpr std::size_t chunkLineBytes = 1024;

// Folds ASCII letters alone, whatever the locale; other bytes pass unchanged.
std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    });
    return out;
}

// The result is a view into `text`, so it must not outlive it. A carriage return is dropped at the
// back only.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The characters HTTP allows in a field name. The string_view's length leaves out the literal's
// terminator, so a NUL byte is not taken for a match.
bool tokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

} // namespace

HttpResponseReader::HttpResponseReader(Limits given, bool headOnly) : limits(given), bodiless(headOnly) {}

// Stored names are already in lower case, so only the wanted one is folded. When a name is
// repeated, the first value is returned.
std::optional<std::string> HttpResponseReader::header(std::string_view name) const
{
    const std::string wanted = lower(name);
    for (const auto& [key, value] : fields) {
        if (key == wanted)
            return value;
    }
    return std::nullopt;
}

HttpResponseReader::State HttpResponseReader::feed(std::string_view bytes)
{
    if (current != State::reading)
        return current;
    // process() has emptied `pending` before either of these phases is seen here, so appending
    // directly keeps the bytes in order.
    if (phase == Phase::lengthBody || phase == Phase::untilClose) {
        // The bulk of an answer goes straight to the body.
        if (!appendBody(bytes))
            return current;
        if (phase == Phase::lengthBody && remaining == 0)
            completeAnswer();
        return current;
    }
    pending.append(bytes);
    process();
    return current;
}

// Only in `untilClose` does the end of the connection mark the end of the body; in the other
// unfinished phases something is still owed.
HttpResponseReader::State HttpResponseReader::close()
{
    if (current != State::reading)
        return current;
    if (phase == Phase::untilClose)
        completeAnswer();
    else
        fail(Failure::truncated);
    return current;
}

// Gives up the partial body and the queued bytes, but leaves the status and any fields already
// read available to the caller.
void HttpResponseReader::fail(Failure failure)
{
    current = State::failed;
    why = failure;
    phase = Phase::done;
    pending.clear();
    pending.shrink_to_fit();
    content.clear();
    content.shrink_to_fit();
}

void HttpResponseReader::completeAnswer()
{
    current = State::complete;
    phase = Phase::done;
    pending.clear();
}

bool HttpResponseReader::appendBody(std::string_view bytes)
{
    // Cuts off what lies beyond the declared length or the current chunk: with 2 bytes remaining,
    // "lo and more" adds "lo".
    if (phase == Phase::lengthBody || phase == Phase::chunkData)
        bytes = bytes.substr(0, std::min(bytes.size(), remaining));
    // Checked before the append, so `content` stays within the limit. Lengths and chunk sizes were
    // compared with it when declared; a body that runs to the close has only this check.
    if (content.size() + bytes.size() > limits.bodyBytes) {
        fail(Failure::bodyTooLarge);
        return false;
    }
    content.append(bytes);
    if (phase == Phase::lengthBody || phase == Phase::chunkData)
        remaining -= bytes.size();
    return true;
}

// Accepts CRLF or a bare line feed. Without a line feed `pending` stays untouched, so the caller
// can measure the unfinished line and try again after the next read.
std::optional<std::string> HttpResponseReader::takeLine()
{
    const std::size_t end = pending.find('\n');
    if (end == std::string::npos)
        return std::nullopt;
    std::string line = pending.substr(0, end);
    pending.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// One read may hold several stages, so the loop goes on until the answer is settled or a phase
// lacks bytes. A case either moves on with `break` or returns to wait for the next feed().
void HttpResponseReader::process()
{
    while (current == State::reading) {
        switch (phase) {
        case Phase::head:
            if (!readHead())
                return;
            break;
        case Phase::lengthBody:
        case Phase::untilClose: {
            // Hands over the body bytes that arrived behind the headers and leaves `pending` empty
            // for the direct path in feed().
            const std::string rest = std::move(pending);
            pending.clear();
            if (appendBody(rest) && phase == Phase::lengthBody && remaining == 0)
                completeAnswer();
            return;
        }
        case Phase::chunkSize: {
            const auto line = takeLine();
            if (!line) {
                // Without this check a size line that never ends would grow `pending` with no
                // limit.
                if (pending.size() > chunkLineBytes)
                    fail(Failure::malformed);
                return;
            }
            if (line->size() > chunkLineBytes) {
                fail(Failure::malformed);
                return;
            }
            // Extensions are dropped: "3;x=y" gives "3". The rest must be hexadecimal to its last
            // character, so "A" is 10 and "zz" is malformed, as is a size too large for size_t.
            std::string_view size = trimmed(std::string_view(*line).substr(0, line->find(';')));
            std::size_t value = 0;
            const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), value, 16);
            if (size.empty() || error != std::errc() || end != size.data() + size.size()) {
                fail(Failure::malformed);
                return;
            }
            // The size is compared alone first, because a huge one could wrap the sum around to a
            // small number. With a limit of 16 and 9 bytes held, a further chunk of 9 is refused
            // before its data arrives.
            if (value > limits.bodyBytes || content.size() + value > limits.bodyBytes) {
                fail(Failure::bodyTooLarge);
                return;
            }
            remaining = value;
            phase = value == 0 ? Phase::trailers : Phase::chunkData;
            break;
        }
        case Phase::chunkData: {
            // A chunk may span reads: what is there is taken, and the phase holds until
            // `remaining` reaches 0.
            const std::size_t take = std::min(remaining, pending.size());
            if (!appendBody(std::string_view(pending).substr(0, take)))
                return;
            pending.erase(0, take);
            if (remaining > 0)
                return;
            phase = Phase::chunkEnd;
            break;
        }
        case Phase::chunkEnd: {
            const auto line = takeLine();
            if (!line) {
                // The line end after a chunk is at most two bytes, so a third without a line feed
                // means the chunk was longer than its size said.
                if (pending.size() > 2)
                    fail(Failure::malformed);
                return;
            }
            if (!line->empty()) {
                fail(Failure::malformed);
                return;
            }
            phase = Phase::chunkSize;
            break;
        }
        case Phase::trailers: {
            // Trailers draw on the same allowance as the headers. The shrinkage of `pending` is
            // the line's length with its line end, which takeLine() strips. Their contents are
            // discarded.
            const std::size_t before = pending.size();
            const auto line = takeLine();
            headerBytesSeen += before - pending.size();
            // An unfinished line counts with what has come of it; bytes after the answer's end
            // that came in the same read do not.
            if (headerBytesSeen + (line ? 0 : pending.size()) > limits.headerBytes) {
                fail(Failure::headerTooLarge);
                return;
            }
            if (!line)
                return;
            if (line->empty())
                completeAnswer();
            break;
        }
        case Phase::done: return;
        }
    }
}

// Returns true when process() should go on, with another head or a body, and false when it must
// wait or the answer is settled.
bool HttpResponseReader::readHead()
{
    std::size_t end = std::string::npos;
    std::size_t terminator = 0;
    // Looks for a line feed followed by an empty line, written "\n" or "\r\n". `end` is the last
    // header line's feed, and `terminator` counts from it to the end of the empty line.
    for (std::size_t at = pending.find('\n'); at != std::string::npos; at = pending.find('\n', at + 1)) {
        if (at + 1 < pending.size() && pending[at + 1] == '\n') {
            end = at;
            terminator = 2;
            break;
        }
        if (at + 2 < pending.size() && pending[at + 1] == '\r' && pending[at + 2] == '\n') {
            end = at;
            terminator = 3;
            break;
        }
    }
    // An unfinished head counts in full, so an endless one fails without its end being found.
    // Earlier interim heads are already in `headerBytesSeen`.
    const std::size_t headLength = end == std::string::npos ? pending.size() : end + terminator;
    if (headerBytesSeen + headLength > limits.headerBytes) {
        fail(Failure::headerTooLarge);
        return false;
    }
    if (end == std::string::npos)
        return false;
    headerBytesSeen += headLength;
    std::string head = pending.substr(0, end + 1);
    pending.erase(0, headLength);

    fields.clear();
    std::size_t from = 0;
    bool first = true;
    while (from < head.size()) {
        std::size_t to = head.find('\n', from);
        if (to == std::string::npos)
            to = head.size();
        std::string_view line(head.data() + from, to - from);
        from = to + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (first) {
            first = false;
            // "HTTP/1.x SSS reason"
            if (line.size() < 12 || line.substr(0, 7) != "HTTP/1." || line[8] != ' ' ||
                (line.size() > 12 && line[12] != ' ')) {
                fail(Failure::malformed);
                return false;
            }
            int status = 0;
            // The check above guarantees 12 characters, with the status at 9 to 11. "HTTP/1.1 200"
            // without a reason therefore passes.
            const auto [at, error] = std::from_chars(line.data() + 9, line.data() + 12, status);
            if (error != std::errc() || at != line.data() + 12 || status < 100 || status > 599) {
                fail(Failure::malformed);
                return false;
            }
            code = status;
            continue;
        }
        const std::size_t colon = line.find(':');
        // Folded lines (leading blank) and names that are no tokens are refused.
        if (colon == std::string_view::npos || colon == 0 ||
            !std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(colon), tokenChar)) {
            fail(Failure::malformed);
            return false;
        }
        fields.emplace_back(lower(line.substr(0, colon)), std::string(trimmed(line.substr(colon + 1))));
    }
    if (code >= 100 && code < 200) {
        // An interim answer: the real one follows.
        code = 0;
        fields.clear();
        return true;
    }
    return startBody();
}

bool HttpResponseReader::startBody()
{
    // These answers end with their headers, even if a Content-Length announces more.
    if (bodiless || code == 204 || code == 304) {
        completeAnswer();
        return false;
    }
    // A transfer coding decides the framing by itself; Content-Length is then not consulted. The
    // last coding counts: "gzip, chunked" is read in chunks, and the body stays gzip data.
    const auto coding = header("transfer-encoding");
    if (coding) {
        const std::string codings = lower(*coding);
        const std::size_t comma = codings.rfind(',');
        const std::string_view last = trimmed(comma == std::string::npos ? std::string_view(codings)
                                                                         : std::string_view(codings).substr(comma + 1));
        phase = last == "chunked" ? Phase::chunkSize : Phase::untilClose;
        return true;
    }
    std::optional<std::size_t> length;
    // Repeated lengths must agree. A number too large for size_t is reported as a body over the
    // limit, not as malformed.
    for (const auto& [key, value] : fields) {
        if (key != "content-length")
            continue;
        std::size_t parsed = 0;
        const auto [at, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
        if (value.empty() || error != std::errc() || at != value.data() + value.size() || (length && *length != parsed)) {
            fail(error == std::errc::result_out_of_range ? Failure::bodyTooLarge : Failure::malformed);
            return false;
        }
        length = parsed;
    }
    if (!length) {
        phase = Phase::untilClose;
        return true;
    }
    if (*length > limits.bodyBytes) {
        fail(Failure::bodyTooLarge);
        return false;
    }
    remaining = *length;
    phase = Phase::lengthBody;
    if (remaining == 0) {
        completeAnswer();
        return false;
    }
    // Reserves at most 1 MiB ahead, so a large declared length does not claim its memory before
    // the bytes come.
    content.reserve(std::min<std::size_t>(remaining, 1 << 20));
    return true;
}

} // namespace tarvik
