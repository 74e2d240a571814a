// Runs a fuzz target without libFuzzer: every file named on the command line and every file under
// a folder named there (its subfolders too, as libFuzzer reads a corpus), each of its truncations,
// and single-byte changes at every position. Exits non-zero when a named path is missing or holds
// no input, so a wrong corpus path does not pass silently.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void run(const std::vector<std::uint8_t>& input)
{
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

void exercise(const std::vector<std::uint8_t>& input)
{
    run(input);
    // Truncations: every length for small inputs, an even spread for larger ones.
    const std::size_t step = input.size() <= 4096 ? 1 : input.size() / 4096;
    for (std::size_t length = 0; length < input.size(); length += step) {
        run(std::vector<std::uint8_t>(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(length)));
    }
    for (std::size_t i = 0; i < input.size(); i += step) {
        for (const std::uint8_t change : {std::uint8_t {0x00}, std::uint8_t {0xFF}, std::uint8_t {0x01}}) {
            std::vector<std::uint8_t> changed = input;
            changed[i] = change == 0x01 ? static_cast<std::uint8_t>(changed[i] ^ 0x01) : change;
            run(changed);
        }
    }
}

// The seeds under `folder`, in a fixed order. The npm packages a fixture folder installs beside
// its files (the FIT decoders in the FIT corpus) are not seeds.
std::vector<std::filesystem::path> seedsUnder(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> paths;
    for (auto entry = std::filesystem::recursive_directory_iterator(folder);
         entry != std::filesystem::recursive_directory_iterator(); ++entry) {
        if (entry->is_directory() && entry->path().filename() == "node_modules") {
            entry.disable_recursion_pending();
        } else if (entry->is_regular_file()) {
            paths.push_back(entry->path());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace

int main(int argc, char** argv)
{
    std::size_t files = 0;
    for (int a = 1; a < argc; ++a) {
        const std::filesystem::path named(argv[a]);
        const std::vector<std::filesystem::path> paths =
            std::filesystem::is_directory(named) ? seedsUnder(named) : std::vector<std::filesystem::path> {named};
        std::size_t read = 0;
        for (const auto& path : paths) {
            std::ifstream in(path, std::ios::binary);
            if (!in) continue;
            const std::vector<std::uint8_t> input {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            exercise(input);
            ++read;
        }
        if (read == 0) {
            std::fprintf(stderr, "no input read from %s\n", argv[a]);
            return 1;
        }
        files += read;
    }
    std::printf("%zu inputs exercised\n", files);
    return files > 0 ? 0 : 1;
}
