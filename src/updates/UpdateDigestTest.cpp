/*
 * Checks the digests of memory, pieces and files against known values and against each other, then
 * the test for well-formed digest text. Files live in a temporary folder that its destructor
 * removes, also when an assertion ends the test early.
 */
#include "updates/UpdateDigest.h"

#include "updates/UpdateFileError.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace tarvik {
namespace {

constexpr const char* emptyDigest = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
constexpr const char* abcDigest = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

class TemporaryFolder {
public:
    TemporaryFolder()
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvik-digest-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

TEST(UpdateDigest, HashesBytesAsLowercaseHex)
{
    EXPECT_EQ(UpdateDigest::sha256Hex(std::string_view()), emptyDigest);
    EXPECT_EQ(UpdateDigest::sha256Hex(std::string_view("abc")), abcDigest);
    EXPECT_EQ(UpdateDigest::sha256Hex(Data {'a', 'b', 'c'}), abcDigest);

    // Feeds "a", nothing and "bc": neither the piece borders nor an empty piece may change the
    // digest of "abc".
    UpdateDigest::Stream stream;
    stream.update(std::string_view("a"));
    stream.update(std::string_view());
    stream.update(Data {'b', 'c'});
    EXPECT_EQ(stream.finish(), abcDigest);
}

TEST(UpdateDigest, HashesFilesInBlocks)
{
    TemporaryFolder folder;
    const auto empty = folder.path / "empty";
    std::ofstream(empty).close();
    EXPECT_EQ(UpdateDigest::sha256Hex(empty), emptyDigest);

    // Three whole blocks and one byte more: four reads must give the same digest as one.
    std::string contents(3 * 1048576 + 1, '\0');
    // The bytes repeat every 251 positions, which does not divide the block size. The second block
    // therefore starts with 101 where the first starts with 0, and a block hashed twice or out of
    // order would change the digest.
    for (std::size_t i = 0; i < contents.size(); ++i)
        contents[i] = static_cast<char>(i * 31 % 251);
    const auto large = folder.path / "large";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is hashed.
    std::ofstream(large, std::ios::binary) << contents;
    EXPECT_EQ(UpdateDigest::sha256Hex(large), UpdateDigest::sha256Hex(std::string_view(contents)));

    // Catches by hand to look at the error code and the path in its text.
    try {
        UpdateDigest::sha256Hex(folder.path / "missing");
        FAIL() << "a missing file was hashed";
    } catch (const UpdateFileError& error) {
        EXPECT_EQ(error.code(), ENOENT);
        EXPECT_NE(error.description().find("missing"), std::string::npos);
    }
    // On Linux a folder can be opened read-only but reading it fails, so this reaches the error
    // after read rather than the one after open.
    EXPECT_THROW(UpdateDigest::sha256Hex(folder.path), UpdateFileError); // a folder cannot be read
}

TEST(UpdateDigest, AcceptsOnlyLowercaseSixtyFourDigitHex)
{
    const std::string valid = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    std::string upper = valid;
    // toupper is undefined for negative values, hence the cast through unsigned char.
    for (auto& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct Case {
        std::string text;
        bool expected;
    };
    // Dropping the first digit leaves 63 and adding one makes 65, so both fail on length. The row
    // ending in "g" has the right 64 and gets as far as the check of each character.
    const Case cases[] = {
        {valid, true},
        {emptyDigest, true},
        {upper, false},
        {valid.substr(1), false},
        {valid + "0", false},
        {valid.substr(1) + "g", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdateDigest::isSHA256Hex(c.text), c.expected) << c.text;
}

} // namespace
} // namespace tarvik
