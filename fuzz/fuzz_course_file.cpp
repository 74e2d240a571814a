// Fuzz target: the ERG and MRC reader, in both target modes, with and without a rider FTP.
#include "FuzzCheck.h"

#include "training/CourseFileCodec.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvik;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const bool percent : {false, true}) {
        for (const std::optional<int> ftp : {std::optional<int>(), std::optional<int>(250)}) {
            try {
                const auto result = CourseFileCodec::parse(text, "Fuzz", percent, ftp);
                if (result.assumedFTP && result.assumedFTP != ftp) fuzz::broken("assumed an FTP it was not given");
                fuzz::checkRoundTrip(result.workout, false);
            } catch (const Error&) {
                // fallback: a refusal is a right answer to fuzzed input.
            }
        }
    }
    return 0;
}
