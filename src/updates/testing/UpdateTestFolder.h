#pragma once

#include <filesystem>

namespace tarvik {

// A fresh folder for one test, named after it, under gtest's temporary folder, removed with
// everything in it when the test ends.
class UpdateTestFolder {
public:
    UpdateTestFolder();
    ~UpdateTestFolder();
    UpdateTestFolder(const UpdateTestFolder&) = delete;
    UpdateTestFolder& operator=(const UpdateTestFolder&) = delete;

    const std::filesystem::path& path() const { return folder; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return folder / name; }

    // Writes `bytes` to `file`, making its folders.
    static void put(const std::filesystem::path& file, std::string_view bytes);
    // The whole file; empty when it cannot be read.
    static std::string contents(const std::filesystem::path& file);

private:
    std::filesystem::path folder;
};

} // namespace tarvik
