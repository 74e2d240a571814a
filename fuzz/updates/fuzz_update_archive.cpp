// Fuzz target: what the update helper reads of a downloaded or installed app before it trusts it.
// The first byte picks the reader: the release archive's structure (end record, central directory,
// local headers) with the name and tree rules over its entries; the ELF build-id in a block of
// notes and in a whole program file; the code-signing manifest of an app folder as it comes and,
// with the first byte's high bit, signed by the team key the anchor certifies, so the checks
// behind the signatures are reached too. Each either answers or refuses with its own failure; nothing else escapes.
#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "foundation/Data.h"
#include "foundation/Json.h"
#include "updates/exchange/ElfBuildID.h"
#include "updates/install/SignedManifest.h"
#include "updates/install/UpdateArchiveCheck.h"
#include "updates/testing/UpdateTestKey.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using namespace tarvik;
namespace fs = std::filesystem;

void archive(std::span<const std::uint8_t> bytes)
{
    std::FILE* handle = bytes.empty() ? std::tmpfile()
                                      : ::fmemopen(const_cast<std::uint8_t*>(bytes.data()), bytes.size(), "rb");
    if (!handle)
        fuzz::fail("no stream over the input");
    try {
        const auto entries = UpdateArchiveCheck::entries(handle, bytes.size());
        if (entries.empty())
            fuzz::fail("an accepted archive lists no entry");
        const std::string app = UpdateArchiveCheck::preflight(entries);
        if (app.empty())
            fuzz::fail("an accepted archive has an unnamed app folder");
    } catch (const UpdateArchiveCheck::Failure&) {
        // fallback: refused, with the reason
    }
    std::fclose(handle);
}

void buildID(std::span<const std::uint8_t> bytes)
{
    if (auto id = ElfBuildID::inNotes(bytes); id && id->empty())
        fuzz::fail("an empty build-id");
    // The whole input as a program file, kept in memory.
    static const int fd = ::memfd_create("fuzz-elf", MFD_CLOEXEC);
    if (fd < 0)
        fuzz::fail("no memory file");
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
        fuzz::fail("the memory file took no bytes");
    if (auto id = ElfBuildID::ofFile("/proc/self/fd/" + std::to_string(fd)); id && id->empty())
        fuzz::fail("an empty build-id");
}

struct Signing {
    UpdateTestKey anchor = UpdateTestKey::fromSeed(0x41);
    UpdateTestKey team = UpdateTestKey::fromSeed(0x42);
    fs::path bundle;
};

const Signing& signing()
{
    static const Signing keys = [] {
        static const fuzz::ScratchFolder scratch("fuzz_update_manifest");
        Signing made;
        made.bundle = scratch.path() / "tarvik.app";
        fs::create_directories(made.bundle / "Contents/_CodeSignature");
        fs::create_directories(made.bundle / "Contents/MacOS");
        std::ofstream(made.bundle / "Contents/MacOS/tarvik") << "program";
        return made;
    }();
    return keys;
}

// The certificate and signature a real team would put in: the same messages the check verifies.
std::string signedByTeam(std::string_view text)
{
    Json manifest;
    try {
        manifest = json::decode(text);
    } catch (const Error&) {
        // fallback: a refused input is an answer here, not a fault.
        return {};
    }
    if (!manifest.is_object() || !manifest.contains("team") || !manifest["team"].is_string())
        return {};
    const Signing& keys = signing();
    const Data teamKey = keys.team.publicKey().rawRepresentation;
    std::string certificate = "tarvik team certificate v1";
    certificate += '\0';
    certificate += manifest["team"].get<std::string>();
    certificate += '\0';
    certificate.append(teamKey.begin(), teamKey.end());
    manifest["teamKey"] = json::toJson(teamKey);
    manifest["teamCertificate"] = json::toJson(keys.anchor.sign(certificate));
    manifest.erase("signature");
    Json body = manifest;
    body.erase("notarization");
    try {
        manifest["signature"] = json::toJson(keys.team.sign(json::encodeSortedPretty(body)));
        return json::encode(manifest);
    } catch (const Error&) {
        // fallback: a refused input is an answer here, not a fault.
        return {};
    }
}

void manifest(std::string_view text, bool sign)
{
    const Signing& keys = signing();
    const fs::path file = keys.bundle / SignedManifest::manifestPath;
    for (const std::string& written : {std::string(text), sign ? signedByTeam(text) : std::string()}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << written;
        SignedManifest::Signer signer;
        const std::int32_t status = SignedManifest::check(keys.bundle, keys.anchor.publicKey(), &signer);
        if (status == SignedManifest::statusOK && signer.team.empty())
            fuzz::fail("a valid signature without its team");
        (void)SignedManifest::teamIdentifier(keys.bundle, keys.anchor.publicKey());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    const std::uint8_t which = input.byte();
    const auto rest = input.rest();
    switch (which % 3) {
    case 0: archive(rest); break;
    case 1: buildID(rest); break;
    case 2: manifest(fuzz::FuzzInput::text(rest), which & 0x80); break;
    }
    return 0;
}
