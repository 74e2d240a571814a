/*
 * Decodes a body once and keeps either the document or the exception, so a failure on a worker
 * thread surfaces where `json` is called.
 */
#include "account/client/ParsedBody.h"

#include "foundation/Json.h"

namespace tarvik {

std::shared_ptr<const ParsedBody> ParsedBody::of(std::string_view body)
{
    auto parsed = std::make_shared<ParsedBody>();
    try {
        parsed->document = std::make_shared<const Json>(json::decode(body));
    } catch (...) {
        parsed->error = std::current_exception();
    }
    return parsed;
}

const Json& ParsedBody::json() const
{
    if (error)
        std::rethrow_exception(error);
    return *document;
}

} // namespace tarvik
