#pragma once

#include "stubs/RemoteLibraryProviding.h"

#include <optional>
#include <string>

namespace tarvik {

// The client of the shared workout library; without a base URL the library is unavailable.
class RemoteLibraryRepository final : public RemoteLibraryProviding {
public:
    explicit RemoteLibraryRepository(std::optional<std::string> baseURL) : base(std::move(baseURL)) {}

    const std::optional<std::string>& baseURL() const { return base; }
    // No request is made until the library client exists: fails as an unreachable library does.
    QCoro::Task<std::vector<Json>> workouts(std::string author) override;

private:
    std::optional<std::string> base;
};

} // namespace tarvik
