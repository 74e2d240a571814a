#pragma once

#include "foundation/Error.h"

#include <string>

namespace tarvik {

// A read or write of the shared workout library that failed below the service's own refusals.
class RemoteLibraryError : public Error {
public:
    enum class Kind { requestFailed, unconfigured, invalidResponse, invalidPayload };

    static RemoteLibraryError requestFailed(int status) { return RemoteLibraryError(Kind::requestFailed, status); }
    static RemoteLibraryError of(Kind kind) { return RemoteLibraryError(kind, 0); }

    Kind kind() const { return errorKind; }
    int status() const { return code; }
    std::string description() const override;

private:
    RemoteLibraryError(Kind kind, int status) : errorKind(kind), code(status) {}

    Kind errorKind;
    int code;
};

// A write the library service refused, or one this installation could not sign.
class RemoteLibraryWriteError : public Error {
public:
    enum class Kind { requestFailed, missingIdentity };

    static RemoteLibraryWriteError requestFailed(int status) { return RemoteLibraryWriteError(Kind::requestFailed, status); }
    static RemoteLibraryWriteError missingIdentity() { return RemoteLibraryWriteError(Kind::missingIdentity, 0); }

    Kind kind() const { return errorKind; }
    int status() const { return code; }
    std::string description() const override;

private:
    RemoteLibraryWriteError(Kind kind, int status) : errorKind(kind), code(status) {}

    Kind errorKind;
    int code;
};

} // namespace tarvik
