// Fuzz target: the workout file import, encoding detection and the dispatch to the readers. The
// first byte picks the file name's extension and the rider's FTP; the rest is the file.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "training/WorkoutFileImport.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvik;
    fuzz::FuzzInput input(data, size);
    static const char* const names[] = {"a.zwo", "A.ERG", "dir/../b.mrc", "c.fit", "d.txt", ".zwo", "e.Erg", "f.MRC"};
    const std::uint8_t steer = input.byte();
    const std::string name = names[steer % 8];
    const std::optional<int> ftp = (steer & 0x08) ? std::optional<int>() : std::optional<int>(50 + (steer >> 4) * 25);
    const auto file = input.rest();
    try {
        const ConvertedWorkoutFile converted = WorkoutFileImport::convert(name, file, ftp);
        if (converted.filename.find('/') != std::string::npos)
            fuzz::broken("an imported file kept a folder in its name");
        fuzz::checkRoundTrip(converted.workout, false);
    } catch (const Error&) {
        // fallback: a refusal is a right answer to fuzzed input.
    }
    return 0;
}
