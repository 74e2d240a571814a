#pragma once

#include <filesystem>
#include <string>

namespace tarvik::localbackend {

// A certificate authority made for one run and the server certificate it signs for 127.0.0.1
// and localhost, all PEM. Nothing but the local backend and the clients told to trust it use it.
struct TestAuthority {
    std::string caCertificate;
    std::string serverCertificate;
    std::string serverKey;

    // Fresh P-256 keys, valid from an hour ago for 30 days. Throws std::runtime_error when OpenSSL
    // fails.
    static TestAuthority make();
    // Writes "ca.pem" into `folder` (made when missing) and returns its path.
    std::filesystem::path writeCA(const std::filesystem::path& folder) const;
};

} // namespace tarvik::localbackend
