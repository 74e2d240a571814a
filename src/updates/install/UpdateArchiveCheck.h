#pragma once

#include "foundation/Error.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvik {

// The helper's checks of a release archive: before extraction, the ZIP structure alone (end
// record, central directory, each local header; never entry data) must be a plain single-disk
// archive, stored or deflated, unencrypted, without zip64, whose unambiguous relative names all
// lie in one top-level ".app" folder; after extraction, the app folder may hold only folders,
// regular files and links that stay inside it. Every refusal throws Failure; nothing is changed.
namespace UpdateArchiveCheck {

class Failure : public Error {
public:
    enum class Kind {
        unsupported,
        badName,
        outsideBundle,
        duplicate,
        throughSymlink,
        badType,
        escapingLink,
        ambiguousName,
        unreadable,
        notZip,
        tooLarge,
    };

    explicit Failure(Kind kind, std::string text = {}) : failureKind(kind), detail(std::move(text)) {}

    Kind kind() const { return failureKind; }
    const std::string& text() const { return detail; }
    // The case name with its text in parentheses: unsupported("zip64"), notZip.
    std::string description() const override;

    friend bool operator==(const Failure& a, const Failure& b) { return a.failureKind == b.failureKind && a.detail == b.detail; }

private:
    Kind failureKind;
    std::string detail;
};

struct Entry {
    // As stored (UTF-8), a folder's trailing "/" kept.
    std::string name;
    bool isDirectory = false;
    bool isSymlink = false;
    std::uint64_t uncompressedSize = 0;

    friend bool operator==(const Entry&, const Entry&) = default;
};

// The top-level app folder's name, as the first entry stores it.
std::string preflight(const std::filesystem::path& zipAt);
// Extracts the archive preflight accepted (its top-level folder `appName`) into the empty folder
// `into`: only folders, regular files and links, each made below `into` without following a link,
// a link only with a relative target that stays in the app folder, no entry inflating past its
// declared size or the whole past sizeLimit, no set-ID bits. Throws Failure; what was written stays
// for the caller to remove.
void extract(const std::filesystem::path& zipAt, const std::string& appName, const std::filesystem::path& into);
// Throws Failure, or std::filesystem::filesystem_error when a link's target cannot be read.
void validateExtracted(const std::filesystem::path& bundle);

// The structural pass over an open archive of `fileSize` bytes, in central directory order.
std::vector<Entry> entries(std::FILE* handle, std::uint64_t fileSize);
// The name and tree rules over the entries; answers the top-level name.
std::string preflight(const std::vector<Entry>& entries);

inline constexpr std::uint64_t sizeLimit = 8589934592ULL;

} // namespace UpdateArchiveCheck
} // namespace tarvik
