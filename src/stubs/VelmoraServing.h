#pragma once

#include <string>

namespace tarvik {

// The account backend's operations, as the rider accounts and later the ride sync use them.
class VelmoraServing {
public:
    virtual ~VelmoraServing() = default;
    virtual std::string baseURL() const = 0;
};

} // namespace tarvik
