#pragma once

#include <string>
#include <vector>

namespace tarvik::testing {

// The QML warnings a test expects its view to print. A view host checks what its engine printed
// when it is torn down: a warning that no expected part names fails the running test, so a
// binding that reads a host that is gone, or a binding loop, never passes unseen.
class ExpectedWarnings {
public:
    // A warning that holds `part` is expected.
    void expect(std::string part);
    // Fails the running test once for each warning that no expected part names.
    void check(const std::vector<std::string>& warnings) const;

private:
    std::vector<std::string> parts;
};

} // namespace tarvik::testing
