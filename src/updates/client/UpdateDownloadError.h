#pragma once

#include "foundation/Error.h"

#include <string>

namespace tarvik {

// The one error of the update downloader.
class UpdateDownloadError : public Error {
public:
    enum class Kind {
        httpStatus,          // the server answered a status the request does not accept
        network,             // the transfer failed below HTTP; `text` is the platform's wording
        storage,             // a local file operation failed; `text` says which
        insecureURL,         // a request, redirect or response URL the policy does not allow
        unsupportedEncoding, // an archive sent with a content encoding other than identity
        sizeMismatch,        // a malformed digest, a size out of range, or a length that differs
        tooLarge,            // more bytes than the limit, arrived or announced
        truncated,           // the archive ended before its full size
        invalidRange,        // a partial answer that does not continue the stored file, or 416
        digestMismatch,      // the complete file has another SHA-256
        cancelled,           // the caller cancelled
    };

    explicit UpdateDownloadError(Kind kind) : errorKind(kind) {}
    static UpdateDownloadError httpStatus(int status) { return UpdateDownloadError(Kind::httpStatus, status, {}); }
    static UpdateDownloadError network(std::string text) { return UpdateDownloadError(Kind::network, 0, std::move(text)); }
    static UpdateDownloadError storage(std::string text) { return UpdateDownloadError(Kind::storage, 0, std::move(text)); }

    Kind kind() const { return errorKind; }
    int status() const { return statusCode; }
    const std::string& text() const { return detail; }

    // The case name, with its value in parentheses: httpStatus(404), network("timed out"), tooLarge.
    std::string description() const override;

    friend bool operator==(const UpdateDownloadError& a, const UpdateDownloadError& b)
    {
        return a.errorKind == b.errorKind && a.statusCode == b.statusCode && a.detail == b.detail;
    }

private:
    UpdateDownloadError(Kind kind, int status, std::string text) : errorKind(kind), statusCode(status), detail(std::move(text)) {}

    Kind errorKind;
    int statusCode = 0;
    std::string detail;
};

} // namespace tarvik
