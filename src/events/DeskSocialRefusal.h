#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarvik {

// The backend understood an events or clubs request and would not do it (the ride is full, it
// has started, only admins may): the reply's status and its refusal code, with a text a rider
// may read as the error's message. Equal when status and code are.
class DeskSocialRefusal : public std::runtime_error {
public:
    DeskSocialRefusal(std::int64_t status, std::string code);

    std::int64_t status;
    std::string code;

    bool operator==(const DeskSocialRefusal& other) const { return status == other.status && code == other.code; }

    // What the rider reads (the message).
    std::string description() const { return what(); }

    // The rider's text of a refusal code.
    static std::string text(const std::string& code);
    // Throws the refusal a reply carries: a status of 400, 403, 404, 409 or 429 whose body is a
    // JSON object with a text `error` other than "invite_required". Anything else returns, for
    // the common status check to judge.
    static void check(int status, std::string_view body);
};

} // namespace tarvik
