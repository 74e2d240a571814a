#pragma once

#include <string>

namespace tarvik {

// A pending phone (QR code) sign-in: the address shown as a code, the poll interval, and the
// verifier that never leaves the app except in the polls.
struct VelmoraPhoneSignIn {
    std::string id;
    std::string url;
    double interval = 0;
    std::string verifier;

    bool operator==(const VelmoraPhoneSignIn&) const = default;
};

} // namespace tarvik
