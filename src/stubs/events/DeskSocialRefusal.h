#pragma once

#include "foundation/Error.h"

#include <string>

namespace tarvik {

// The account backend turned a social change down: its status and its code, told to the rider
// in words of the app's own.
class DeskSocialRefusal : public Error {
public:
    DeskSocialRefusal(int status, std::string code) : status(status), code(std::move(code)) {}

    // "full": "That ride is full.", "forbidden": "Only the club's admins can do that.", ... and
    // "tarvik couldn't do that. Try again." for a code the app does not know.
    std::string description() const override;

    int status;
    std::string code;
};

} // namespace tarvik
