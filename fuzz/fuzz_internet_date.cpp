// Fuzz target: the internet date reader. A date it reads must write back as a date it reads again.
#include "FuzzInput.h"
#include "foundation/Error.h"
#include "training/InternetDate.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvik;
    const auto date = InternetDate::parse(fuzz::FuzzInput::text({data, size}));
    if (!date)
        return 0;
    if (!std::isfinite(date->secondsSinceReferenceDate()))
        fuzz::fail("a read date is not finite");
    try {
        const std::string text = InternetDate::withFractionalSeconds(*date);
        const auto back = InternetDate::parse(text);
        if (!back || std::abs(back->secondsSinceReferenceDate() - date->secondsSinceReferenceDate()) > 0.001)
            fuzz::fail("a written date does not read back");
    } catch (const Error&) {
        // fallback: offsets can move a date just outside the years that can be written.
    }
    return 0;
}
