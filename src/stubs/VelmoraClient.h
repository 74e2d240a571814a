#pragma once

#include "stubs/VelmoraServing.h"

#include <memory>

namespace tarvik {

// The HTTPS client of the account backend, configured from the bundle's VelmoraAPIBaseURL.
class VelmoraClient final : public VelmoraServing {
public:
    static std::shared_ptr<VelmoraClient> live();
    explicit VelmoraClient(std::string baseURL) : base(std::move(baseURL)) {}
    std::string baseURL() const override { return base; }
    // No request is made until the HTTPS client exists: fails as an unreachable backend does.
    QCoro::Task<> signOut(VelmoraSession session) override;

private:
    std::string base;
};

} // namespace tarvik
