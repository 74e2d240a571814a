/*
 * Makes a uniquely named folder on disk for a test and clears it away in the destructor. The
 * static read and write helpers take full paths and don't depend on the folder.
 */
#include "updates/testing/UpdateTestFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {

namespace fs = std::filesystem;

UpdateTestFolder::UpdateTestFolder()
{
    // Named after the running test, so what a failed test leaves behind is easy to find.
    std::string name = "tarvik-update";
    // Outside a running test this is null and the plain name stays.
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
        name = std::string(test->test_suite_name()) + "." + test->name();
        // A parameterised test has '/' in its name, which would split the path: "Works/0" becomes
        // "Works_0".
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-')
                c = '_';
        }
    }
    std::string pattern = fs::path(::testing::TempDir()) / (name + "-XXXXXX");
    // mkdtemp writes the chosen letters over the X's in place, so the path is taken from `pattern`
    // afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    folder = pattern;
}

UpdateTestFolder::~UpdateTestFolder()
{
    std::error_code ignored;
    // Give back any permission a test took away, so everything can be removed.
    for (fs::recursive_directory_iterator it(folder, ignored), end; !ignored && it != end; it.increment(ignored)) {
        // Runs before the iterator steps into the folder, so a locked one can be entered. Links
        // are skipped because chmod follows them and could change something outside.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            ::chmod(it->path().c_str(), 0700);
    }
    fs::remove_all(folder, ignored);
}

void UpdateTestFolder::put(const fs::path& file, std::string_view bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string UpdateTestFolder::contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace tarvik
