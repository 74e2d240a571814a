#pragma once

#include <filesystem>
#include <string>

namespace tarvik::localbackend {

// A certificate authority and the server certificate it signs for 127.0.0.1 and localhost, all
// PEM. Nothing but the local backend and the clients told to trust it use it.
struct TestAuthority {
    std::string caCertificate;
    std::string serverCertificate;
    std::string serverKey;

    // The CA's key in a state folder, readable by the user alone.
    static constexpr const char* keyFileName = "ca-key.pem";

    // Fresh P-256 keys, valid from an hour ago (the server's for 30 days). Throws
    // std::runtime_error when OpenSSL fails.
    static TestAuthority make();
    // The CA kept in `folder` ("ca.pem" and its key) with a new server certificate, so clients
    // that trust it trust the backend after a restart; a new CA, written there, when none is kept
    // whole, the key is readable by others, or the CA ends within a day. Throws
    // std::runtime_error when OpenSSL fails or the files cannot be written.
    static TestAuthority keptIn(const std::filesystem::path& folder);
    // Writes "ca.pem" into `folder` (made when missing) and returns its path.
    std::filesystem::path writeCA(const std::filesystem::path& folder) const;
};

} // namespace tarvik::localbackend
