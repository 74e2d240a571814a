// Fuzz target: the update feed's URL grammar. A URL that parses keeps its text, and its text
// parses to the same parts again.
#include "FuzzInput.h"
#include "updates/UpdateURL.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvik;
    const std::string_view text = fuzz::FuzzInput::text({data, size});
    const auto url = UpdateURL::parse(text);
    if (!url)
        return 0;
    if (url->text() != text)
        fuzz::fail("a parsed URL changed its text");
    const auto again = UpdateURL::parse(url->text());
    if (!again || again->scheme() != url->scheme() || again->host() != url->host())
        fuzz::fail("a URL's text does not parse to the same parts");
    (void)url->lowercasedScheme();
    return 0;
}
