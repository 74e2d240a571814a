#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tarvik {

// What the account data sync and the devices page ask of the product-analytics client: a property that goes with
// every later event, and single events. A no-op until the diagnostics analytics client replaces
// it; `started()` is false, so nothing is set.
class UsageAnalytics {
public:
    virtual ~UsageAnalytics() = default;
    virtual bool started() const { return false; }
    virtual void setProperty(const std::string&, const std::string&) {}
    virtual void removeProperty(const std::string&) {}
    virtual void record(const std::string&) {}
    // One event with its properties (text or flag values), in the order given.
    using Properties = std::vector<std::pair<std::string, std::variant<std::string, bool>>>;
    virtual void track(const std::string&, const Properties&) {}
    // The rider's consent ("velmora.analytics.enabled" of the app-wide settings).
    virtual bool enabled() const { return false; }
    virtual void setEnabled(bool, const std::optional<std::string>& /*country*/) {}

    static std::shared_ptr<UsageAnalytics> none() { return std::make_shared<UsageAnalytics>(); }
};

} // namespace tarvik
