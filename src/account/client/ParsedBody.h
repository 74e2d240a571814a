#pragma once

#include "foundation/JsonFwd.h"

#include <exception>
#include <memory>
#include <string_view>

namespace tarvik {

// The JSON of an answer body, read once: by the network loader off the main thread, or on the
// first use of an answer that came without it.
class ParsedBody {
public:
    // Parses `body` on the calling thread; a body that is not JSON keeps its JsonError.
    static std::shared_ptr<const ParsedBody> of(std::string_view body);

    // The document, or the parse failure rethrown.
    const Json& json() const;

private:
    std::shared_ptr<const Json> document;
    std::exception_ptr error;
};

} // namespace tarvik
