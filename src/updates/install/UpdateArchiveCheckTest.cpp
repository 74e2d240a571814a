/*
 * Builds ZIP archives byte by byte, runs the release archive checks over them, and compares the
 * outcome with an exact answer. ZipEntry and ZipEnd values pass through zip(), the bytes land in a
 * release.zip inside the fixture's own test folder, and the preflight or extraction call either
 * succeeds or throws a Failure that the fixture catches and returns. The last fixture skips
 * archives and puts a real folder tree with links before validateExtracted. Most expectations
 * compare both kind and text of the Failure, so they also pin which rule answers first when an
 * input breaks several.
 */
#include "updates/install/UpdateArchiveCheck.h"

#include "updates/testing/UpdateTestFolder.h"
#include "updates/testing/UpdateTestRelease.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zlib.h>

#include <optional>
#include <variant>

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using UpdateArchiveCheck::Failure;
using Kind = Failure::Kind;

// A ZIP archive written field by field, so every structural rule can be broken on purpose.
struct ZipEntry {
    // Raw name bytes for the central directory; the local header repeats them unless localName is
    // set.
    std::string name;
    std::uint16_t method = 0;
    // Bit 11 of the ZIP flags declares the name to be UTF-8. A non-ASCII name without it is
    // refused as ambiguous.
    std::uint16_t flags = 0x0800;
    std::uint16_t madeBy = 0x031E; // Unix
    // Unix type and permission bits. zip() puts them in the upper half of the external attributes,
    // so 0100644 (0x81A4) is written as 0x81A40000.
    std::uint32_t mode = 0100644;
    std::uint32_t uncompressedSize = 0;
    std::string centralExtra;
    std::string localExtra;
    // The three local values replace only what the local header says. Left unset, they follow the
    // central directory, so a test that sets one makes exactly that field disagree.
    std::optional<std::string> localName;
    std::optional<std::uint16_t> localMethod;
    std::optional<std::uint16_t> localFlags;
    // Stored bytes; the directory declares uncompressedSize (its length when left at 0).
    std::string data;
};

// Overrides for the end record. A field left unset gets the true value computed from the entries,
// so a designated initializer such as {.disk = 1} breaks one rule and leaves the rest valid.
struct ZipEnd {
    std::optional<std::uint16_t> disk;
    std::optional<std::uint16_t> entries;
    std::optional<std::uint32_t> directorySize;
    // Its length is written as 16 bits, so 65535 bytes is the longest comment that can be
    // described.
    std::string comment;
};

// Appends the low 16 bits, lowest byte first as ZIP requires; higher bits are dropped.
void put16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// Low half first, which keeps the whole value little-endian: 0x04034B50 becomes the bytes 50 4B 03
// 04, the "PK" signature of a local header.
void put32(std::string& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// One extra field block: id, data length, data. Cutting the result short leaves a length that
// promises more than is there.
std::string extra(std::uint16_t id, std::string data)
{
    std::string out;
    put16(out, id);
    put16(out, static_cast<std::uint32_t>(data.size()));
    return out + data;
}

// The bitwise form of the CRC that ZIP uses. For each bit, 0U - (crc & 1) is all ones or zero, so
// the polynomial is mixed in only when the bit shifted out is set. Empty input gives 0. Inside
// this namespace the name hides zlib's function of the same name.
std::uint32_t crc32(std::string_view bytes)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (const unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0U - (crc & 1)));
    }
    return ~crc;
}

// Writes the local headers with their data into one string and the central directory into another
// in the same pass, then joins them and adds the end record. The archive starts at byte 0, so
// positions in body are also file offsets.
std::string zip(const std::vector<ZipEntry>& entries, const ZipEnd& end = {})
{
    std::string body;
    std::string directory;
    for (const auto& e : entries) {
        // Must be taken before this entry's header is appended, since the directory has to point
        // at the header's first byte.
        const std::uint32_t offset = static_cast<std::uint32_t>(body.size());
        const std::string localName = e.localName.value_or(e.name);
        put32(body, 0x04034B50);
        put16(body, 20);
        put16(body, e.localFlags.value_or(e.flags));
        put16(body, e.localMethod.value_or(e.method));
        const std::uint32_t crc = crc32(e.data);
        const auto stored = static_cast<std::uint32_t>(e.data.size());
        // An entry can declare a size with no data behind it, so multi-gigabyte entries cost a
        // test nothing. 0 means "use the real length", so non-empty data cannot be declared as
        // empty.
        const std::uint32_t declared = e.uncompressedSize ? e.uncompressedSize : stored;
        put32(body, 0);
        put32(body, crc);
        put32(body, stored);
        put32(body, declared);
        put16(body, static_cast<std::uint32_t>(localName.size()));
        put16(body, static_cast<std::uint32_t>(e.localExtra.size()));
        body += localName + e.localExtra + e.data;

        put32(directory, 0x02014B50);
        put16(directory, e.madeBy);
        put16(directory, 20);
        put16(directory, e.flags);
        put16(directory, e.method);
        put32(directory, 0);
        put32(directory, crc);
        put32(directory, stored);
        put32(directory, declared);
        put16(directory, static_cast<std::uint32_t>(e.name.size()));
        put16(directory, static_cast<std::uint32_t>(e.centralExtra.size()));
        // Entry comment length, starting disk and internal attributes, none of which the tests
        // vary.
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, e.mode << 16);
        put32(directory, offset);
        directory += e.name + e.centralExtra;
    }
    std::string out = body + directory;
    put32(out, 0x06054B50);
    put16(out, end.disk.value_or(0));
    put16(out, 0);
    // One value fills both count fields, entries on this disk and entries in total, so the two
    // cannot disagree with each other.
    const auto count = end.entries.value_or(static_cast<std::uint16_t>(entries.size()));
    put16(out, count);
    put16(out, count);
    put32(out, end.directorySize.value_or(static_cast<std::uint32_t>(directory.size())));
    put32(out, static_cast<std::uint32_t>(body.size()));
    put16(out, static_cast<std::uint32_t>(end.comment.size()));
    return out + end.comment;
}

// A regular file, stored, with no data. A size of 0 lets zip() declare the length of whatever data
// is added later.
ZipEntry file(std::string name, std::uint32_t size = 0)
{
    ZipEntry e;
    e.name = std::move(name);
    e.uncompressedSize = size;
    return e;
}

// The caller supplies the trailing "/"; only the mode is set here.
ZipEntry folderEntry(std::string name)
{
    ZipEntry e;
    e.name = std::move(name);
    e.mode = 040755;
    return e;
}

// A link's target is its entry data, added with withData where extraction is to read it. Preflight
// never reads entry data, so its tests leave the target out.
ZipEntry link(std::string name)
{
    ZipEntry e;
    e.name = std::move(name);
    e.mode = 0120777;
    return e;
}

class UpdateArchiveCheckTest : public ::testing::Test {
protected:
    // The check's answer for an archive of these bytes: the app name or the failure.
    std::variant<std::string, Failure> check(const std::string& bytes)
    {
        const fs::path path = folder / "release.zip";
        UpdateTestFolder::put(path, bytes);
        // Only Failure becomes an answer; another exception type leaves the method and fails the
        // test.
        try {
            return UpdateArchiveCheck::preflight(path);
        } catch (const Failure& failure) {
            return failure;
        }
    }

    void expectFailure(const std::string& bytes, const Failure& expected)
    {
        const auto answer = check(bytes);
        // Stops before the std::get below, which would throw on the wrong alternative. The
        // streamed message is evaluated only when the assertion fails, and then the string is the
        // alternative held.
        ASSERT_TRUE(std::holds_alternative<Failure>(answer)) << "accepted as " << std::get<std::string>(answer);
        EXPECT_EQ(std::get<Failure>(answer), expected) << std::get<Failure>(answer).description();
    }

    void expectAccepted(const std::string& bytes, const std::string& app = "Foo.app")
    {
        const auto answer = check(bytes);
        ASSERT_TRUE(std::holds_alternative<std::string>(answer)) << std::get<Failure>(answer).description();
        EXPECT_EQ(std::get<std::string>(answer), app);
    }

    UpdateTestFolder folder;
};

TEST_F(UpdateArchiveCheckTest, AcceptsAPlainAppArchive)
{
    // Declares 1000 bytes but stores none, which passes because preflight looks at structure
    // alone.
    ZipEntry deflated = file("Foo.app/Contents/MacOS/tarvik", 1000);
    deflated.method = 8;
    expectAccepted(zip({folderEntry("Foo.app/"), folderEntry("Foo.app/Contents/"), deflated,
                        link("Foo.app/Contents/Current")}));
    ZipEntry foreign = file("Foo.app/x");
    foreign.madeBy = 0x0014; // FAT: the mode is not looked at
    foreign.mode = 0;
    expectAccepted(zip({foreign}));
}

TEST_F(UpdateArchiveCheckTest, FindsTheEndRecord)
{
    // The end record's fixed part is 22 bytes, so 21 bytes cannot hold one. The 100 bytes on the
    // next line could, but contain no signature.
    expectFailure(std::string(21, 'x'), Failure(Kind::notZip));
    expectFailure(std::string(100, 'x'), Failure(Kind::notZip));
    // The longest possible comment puts the end record as far from the end of the file as it can
    // be, so the backward search must cover 22 + 65535 bytes.
    expectAccepted(zip({file("Foo.app/x")}, {.comment = std::string(65535, 'c')}));
    // A signature inside the comment is nearer the end and is taken: its fields make no sense.
    std::string fake;
    // Signature plus 18 bytes makes a full 22-byte record with every field at its maximum. The
    // disk number and the entry count both break a rule; the expected text pins that the disk rule
    // answers first.
    put32(fake, 0x06054B50);
    fake += std::string(18, '\xFF');
    expectFailure(zip({file("Foo.app/x")}, {.comment = "abc" + fake}), Failure(Kind::unsupported, "multi-disk"));
}

TEST_F(UpdateArchiveCheckTest, EndRecordRules)
{
    expectFailure(zip({file("Foo.app/x")}, {.disk = 1}), Failure(Kind::unsupported, "multi-disk"));
    // 0xFFFF in the count is ZIP's marker for "the real value is in the zip64 record".
    expectFailure(zip({file("Foo.app/x")}, {.entries = 0xFFFF}), Failure(Kind::unsupported, "zip64"));
    expectFailure(zip({}), Failure(Kind::unsupported, "entry count"));
    // A directory entry has 46 fixed bytes, so 45 cannot hold even one. The next line is one byte
    // above 64 MiB.
    expectFailure(zip({file("Foo.app/x")}, {.directorySize = 45}), Failure(Kind::unsupported, "central directory size"));
    expectFailure(zip({file("Foo.app/x")}, {.directorySize = 67108865}), Failure(Kind::unsupported, "central directory size"));
    // Exactly 64 MiB passes the size rule and then fails because it runs past the end record.
    expectFailure(zip({file("Foo.app/x")}, {.directorySize = 67108864}), Failure(Kind::notZip));
}

TEST_F(UpdateArchiveCheckTest, EntryFeaturesThatAreRefused)
{
    ZipEntry method12 = file("Foo.app/x");
    // emplace returns the stored value, so both headers get method 12. If only one had it, the
    // mismatch would be refused as ambiguousName instead.
    method12.method = method12.localMethod.emplace(12);
    expectFailure(zip({method12}), Failure(Kind::unsupported, "method 12"));

    ZipEntry encrypted = file("Foo.app/x");
    encrypted.flags |= 1;
    expectFailure(zip({encrypted}), Failure(Kind::unsupported, "encrypted"));
    // The entry is still encrypted, so this pins that the name is judged before the encryption
    // flag. The text is a placeholder rather than the undecodable bytes.
    encrypted.name = "Foo.app/\xFF";
    expectFailure(zip({encrypted}), Failure(Kind::badName, "<non-UTF-8>"));

    // 0xFFFFFFFF in a 32-bit size field is the zip64 marker, not a size.
    ZipEntry huge = file("Foo.app/x", 0xFFFFFFFF);
    expectFailure(zip({huge}), Failure(Kind::unsupported, "zip64"));
}

TEST_F(UpdateArchiveCheckTest, NamesThatCouldBeReadTwoWays)
{
    ZipEntry latin = file("Foo.app/caf\xC3\xA9");
    expectAccepted(zip({latin}));
    // Same bytes, but without the UTF-8 flag a reader may decode them in another character set.
    latin.flags = 0;
    expectFailure(zip({latin}), Failure(Kind::ambiguousName, "Foo.app/caf\xC3\xA9"));

    ZipEntry renamed = file("Foo.app/a");
    renamed.localName = "Foo.app/b";
    expectFailure(zip({renamed}), Failure(Kind::ambiguousName, "Foo.app/a"));
    ZipEntry otherMethod = file("Foo.app/a");
    otherMethod.localMethod = 8;
    expectFailure(zip({otherMethod}), Failure(Kind::ambiguousName, "Foo.app/a"));

    // In the ZIP format these ids are the Unicode path and zip64 fields, which can replace the
    // name or sizes in the header. Each is tried in the central and in the local header alone, so
    // both places must be examined.
    for (const std::uint16_t id : {std::uint16_t(0x7075), std::uint16_t(0x0001)}) {
        ZipEntry central = file("Foo.app/a");
        central.centralExtra = extra(id, "xx");
        expectFailure(zip({central}), Failure(Kind::ambiguousName, "Foo.app/a"));
        ZipEntry local = file("Foo.app/a");
        local.localExtra = extra(id, "xx");
        expectFailure(zip({local}), Failure(Kind::ambiguousName, "Foo.app/a"));
    }
    ZipEntry overrun = file("Foo.app/a");
    // Six of the block's eight bytes remain: the header promises 4 bytes of data and only 2
    // follow.
    overrun.centralExtra = extra(0x5455, "xxxx").substr(0, 6);
    expectFailure(zip({overrun}), Failure(Kind::ambiguousName, "Foo.app/a"));
    ZipEntry harmless = file("Foo.app/a");
    harmless.centralExtra = extra(0x5455, "12345");
    expectAccepted(zip({harmless}));
}

TEST_F(UpdateArchiveCheckTest, NameAndTreeRules)
{
    struct Case {
        std::vector<ZipEntry> entries;
        Failure failure;
    };
    // The top-level name is compared exactly, so "foo.app" lies outside "Foo.app". Below it, paths
    // count as equal when they differ only in case or in composed versus decomposed accents. The
    // throughSymlink text is the lowercased path, unlike the other texts, which repeat the name as
    // stored.
    const std::vector<Case> cases = {
        {{file("Foo.app/Contents/Info.plist"), file("foo.app/contents/info.plist")}, Failure(Kind::outsideBundle, "foo.app/contents/info.plist")},
        {{file("Foo.app/A"), file("Foo.app/a")}, Failure(Kind::duplicate, "Foo.app/a")},
        {{file("Foo.app/caf\xC3\xA9"), file("Foo.app/cafe\xCC\x81")}, Failure(Kind::duplicate, "Foo.app/cafe\xCC\x81")},
        {{file(".app/x")}, Failure(Kind::outsideBundle, ".app/x")},
        {{file("Foo/x")}, Failure(Kind::outsideBundle, "Foo/x")},
        {{file("Foo.app//x")}, Failure(Kind::badName, "Foo.app//x")},
        {{file("Foo.app/./x")}, Failure(Kind::badName, "Foo.app/./x")},
        {{file("Foo.app/../x")}, Failure(Kind::badName, "Foo.app/../x")},
        {{file("/Foo.app/x")}, Failure(Kind::badName, "/Foo.app/x")},
        {{file("Foo.app/a\\b")}, Failure(Kind::badName, "Foo.app/a\\b")},
        {{file("Foo.app/a\tb")}, Failure(Kind::badName, "Foo.app/a\tb")},
        {{link("Foo.app")}, Failure(Kind::badType, "Foo.app")},
        {{link("Foo.app/Contents/L"), file("Foo.app/Contents/L/x")}, Failure(Kind::throughSymlink, "foo.app/contents/l/x")},
    };
    for (const auto& c : cases)
        expectFailure(zip(c.entries), c.failure);
    // A folder entry alone is enough; the app folder need not contain anything.
    expectAccepted(zip({folderEntry("Foo.app/")}));
}

TEST_F(UpdateArchiveCheckTest, FileTypes)
{
    ZipEntry pipe = file("Foo.app/p");
    pipe.mode = 010644;
    // Permission bits without a file type are refused too when the entry says it was made on Unix.
    ZipEntry untyped = file("Foo.app/u");
    untyped.mode = 0644;
    ZipEntry setuid = file("Foo.app/s");
    setuid.mode = 0104755;
    // Left out of the second loop below, because its name ends in the "/" that marks a folder.
    ZipEntry device = file("Foo.app/dev/");
    device.mode = 060644;
    for (const auto& entry : {pipe, untyped, setuid, device})
        expectFailure(zip({entry}), Failure(Kind::badType, entry.name));
    // Made by another system, the same entries are plain files.
    for (auto entry : {pipe, untyped, setuid}) {
        entry.madeBy = 0x0014;
        expectAccepted(zip({entry}));
    }
}

TEST_F(UpdateArchiveCheckTest, SizeBomb)
{
    // 0xFFFFFFFE is the largest size below the zip64 marker. Twice 4294967294 plus 4 is
    // 8589934592, exactly sizeLimit, which is still allowed; with 5 the total is one byte over.
    std::vector<ZipEntry> exact {file("Foo.app/a", 0xFFFFFFFE), file("Foo.app/b", 0xFFFFFFFE), file("Foo.app/c", 4)};
    expectAccepted(zip(exact));
    exact.back().uncompressedSize = 5;
    expectFailure(zip(exact), Failure(Kind::tooLarge));
}

TEST_F(UpdateArchiveCheckTest, AMissingArchiveIsUnreadable)
{
    EXPECT_THROW(UpdateArchiveCheck::preflight(folder / "missing.zip"), Failure);
}

// Extraction on its own refuses what preflight would, so nothing hostile lands anywhere even
// without it, and what it makes is what the archive held.
class UpdateArchiveExtractTest : public ::testing::Test {
protected:
    // Runs extraction without preflight, always with "Foo.app" as the app name. Answers nullopt on
    // success. Files written before a refusal remain, so a test that extracts repeatedly removes
    // "work" between runs.
    std::optional<Failure> extract(const std::string& bytes)
    {
        UpdateTestFolder::put(folder / "release.zip", bytes);
        fs::create_directories(folder / "work" / "extract");
        try {
            UpdateArchiveCheck::extract(folder / "release.zip", "Foo.app", folder / "work" / "extract");
        } catch (const Failure& failure) {
            return failure;
        }
        return std::nullopt;
    }

    // Every path below the test folder that is not part of the test's own setup.
    std::vector<std::string> strays() const
    {
        std::vector<std::string> found;
        // The iterator does not follow folder links by default, so an extracted link cannot lead
        // the walk elsewhere. A name like "Foo.app/../../escaped", if obeyed, would show up here
        // as "work/escaped".
        for (const auto& item : fs::recursive_directory_iterator(folder.path())) {
            const auto relative = item.path().lexically_relative(folder.path()).string();
            if (relative != "release.zip" && relative != "work" && !relative.starts_with("work/extract"))
                found.push_back(relative);
        }
        return found;
    }

    // Negative window bits make zlib write a raw deflate stream without its own header and
    // trailer, the form ZIP method 8 holds. deflateBound gives enough room for a single Z_FINISH
    // call to complete, and total_out then trims the unused rest.
    static std::string deflated(const std::string& bytes)
    {
        z_stream stream {};
        deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
        std::string out(deflateBound(&stream, bytes.size()), '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        stream.avail_in = static_cast<uInt>(bytes.size());
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, Z_FINISH);
        out.resize(stream.total_out);
        deflateEnd(&stream);
        return out;
    }

    // Works on its own copy of the entry, so the one passed in stays usable without data.
    static ZipEntry withData(ZipEntry entry, std::string data)
    {
        entry.data = std::move(data);
        return entry;
    }

    UpdateTestFolder folder;
};

TEST_F(UpdateArchiveExtractTest, ABuiltReleaseComesOutAsItWentIn)
{
    UpdateTestFolder::put(folder / "app" / "Foo.app" / "Contents" / "MacOS" / "tarvik", "program");
    ::chmod((folder / "app" / "Foo.app" / "Contents" / "MacOS" / "tarvik").c_str(), 0755);
    UpdateTestFolder::put(folder / "app" / "Foo.app" / "Contents" / "Resources" / "a.txt", std::string(300000, 'a'));
    fs::create_symlink("Resources/a.txt", folder / "app" / "Foo.app" / "Contents" / "current");
    const std::string archive = UpdateTestRelease::zip(folder / "app");
    // preflight needs the file before the extract helper, which writes the same bytes again, has
    // run.
    UpdateTestFolder::put(folder / "release.zip", archive);
    ASSERT_EQ(UpdateArchiveCheck::preflight(folder / "release.zip"), "Foo.app");
    // With the source tree gone, what is compared below can only have come from the archive.
    fs::remove_all(folder / "app");

    EXPECT_EQ(extract(archive), std::nullopt);
    const fs::path app = folder / "work" / "extract" / "Foo.app";
    EXPECT_EQ(UpdateTestFolder::contents(app / "Contents" / "MacOS" / "tarvik"), "program");
    // Masked to the owner's execute bit; the other permission bits are not compared.
    EXPECT_EQ(fs::status(app / "Contents" / "MacOS" / "tarvik").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
    EXPECT_EQ(UpdateTestFolder::contents(app / "Contents" / "Resources" / "a.txt").size(), 300000u);
    EXPECT_EQ(fs::read_symlink(app / "Contents" / "current"), "Resources/a.txt");
    EXPECT_NO_THROW(UpdateArchiveCheck::validateExtracted(app));
}

TEST_F(UpdateArchiveExtractTest, HostileEntriesAreRefusedAndNothingLandsOutside)
{
    struct Case {
        const char* name;
        std::vector<ZipEntry> entries;
        Failure expected;
    };
    ZipEntry pipe = file("Foo.app/pipe");
    pipe.mode = 010644;
    ZipEntry device = file("Foo.app/disk");
    device.mode = 060644;
    // A megabyte deflated to a kilobyte, declared as 16 bytes.
    ZipEntry bomb = withData(file("Foo.app/big"), deflated(std::string(1048576, 'z')));
    bomb.method = 8;
    // Overrides the default, which would declare the deflated length.
    bomb.uncompressedSize = 16;
    // The climbing link sits in Foo.app/Contents, so "../../.." leads to "work", above the
    // extraction folder. In the last case the link's own target is relative and stays inside, so
    // the refusal has to come from the file below it.
    const std::vector<Case> cases = {
        {"a name that climbs out", {withData(file("Foo.app/../../escaped"), "x")}, Failure(Kind::badName, "Foo.app/../../escaped")},
        {"an absolute name", {withData(file("/tmp/escaped"), "x")}, Failure(Kind::badName, "/tmp/escaped")},
        {"another top-level folder", {withData(file("Bar.app/x"), "x")}, Failure(Kind::outsideBundle, "Bar.app/x")},
        {"a link to an absolute target", {withData(link("Foo.app/L"), "/etc")}, Failure(Kind::escapingLink, "Foo.app/L")},
        {"a link that climbs out", {withData(link("Foo.app/Contents/L"), "../../..")}, Failure(Kind::escapingLink, "Foo.app/Contents/L")},
        {"a file written through a link", {withData(link("Foo.app/L"), "Contents"), withData(file("Foo.app/L/x"), "x")}, Failure(Kind::throughSymlink, "Foo.app/L/x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous refused archive left behind; the extract helper creates the
        // folders again.
        fs::remove_all(folder / "work");
        const auto failure = extract(zip(c.entries));
        ASSERT_TRUE(failure);
        EXPECT_EQ(*failure, c.expected) << failure->description();
        EXPECT_EQ(strays(), std::vector<std::string> {});
    }

    // Data that inflates past its declared size is refused before more than that is written.
    fs::remove_all(folder / "work");
    EXPECT_TRUE(extract(zip({bomb})));
    std::error_code error;
    const auto written = fs::file_size(folder / "work" / "extract" / "Foo.app" / "big", error);
    // The file may never have been created. file_size then sets error and returns the largest
    // value, so that case is counted as 0 bytes.
    EXPECT_LE(error ? 0 : written, 16u);

    // Pipes and devices never come out as what they claim to be: refused, or plain files.
    fs::remove_all(folder / "work");
    const auto failure = extract(zip({pipe, device}));
    for (const char* name : {"pipe", "disk"}) {
        SCOPED_TRACE(name);
        // Does not follow links and answers "not found" for a missing path instead of throwing, so
        // the checks below also work when nothing was made.
        const auto status = fs::symlink_status(folder / "work" / "extract" / "Foo.app" / name);
        EXPECT_TRUE(failure || fs::is_regular_file(status));
        EXPECT_FALSE(fs::is_fifo(status) || fs::is_block_file(status) || fs::is_character_file(status));
    }
}

class UpdateBundleCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Mirrors a framework's layout, with a link beside "Versions" that points down into it.
        // Its relative target stays in the bundle, so the tree is valid until a test adds to it.
        UpdateTestFolder::put(bundle / "Contents" / "Frameworks" / "X.framework" / "Versions" / "Current" / "X", "x");
        fs::create_symlink("Versions/Current/X", bundle / "Contents" / "Frameworks" / "X.framework" / "X");
    }

    // Only Failure is turned into an answer; a filesystem_error from an unreadable link would fail
    // the test.
    std::optional<Failure> failure()
    {
        try {
            UpdateArchiveCheck::validateExtracted(bundle);
        } catch (const Failure& failure) {
            return failure;
        }
        return std::nullopt;
    }

    UpdateTestFolder folder;
    // Initialized from folder, so it must stay declared after it: members are initialized in
    // declaration order.
    fs::path bundle = folder / "Foo.app";
};

TEST_F(UpdateBundleCheckTest, LinksInsideTheBundleAreAccepted)
{
    EXPECT_EQ(failure(), std::nullopt);
}

TEST_F(UpdateBundleCheckTest, LinksThatLeaveAreRefused)
{
    // Makes "../../x" lead to an existing file, so that link is refused for where it points and
    // not for being broken. "missing" covers the broken link, which is reported with the same
    // kind.
    UpdateTestFolder::put(folder / "x", "outside");
    for (const std::string target : {"../../x", "/etc/passwd", "missing"}) {
        SCOPED_TRACE(target);
        // Removes the link itself, not its target, and does nothing on the first pass, when there
        // is none yet.
        fs::remove(bundle / "Contents" / "L");
        fs::create_symlink(target, bundle / "Contents" / "L");
        EXPECT_EQ(failure(), Failure(Kind::escapingLink, "Contents/L"));
    }
    // A link that leaves through another link is caught by the real path.
    fs::remove(bundle / "Contents" / "L");
    fs::create_symlink("..", bundle / "Contents" / "Up");
    // Read as text, "Up/../x" is Contents/x, inside the bundle. On disk Up is Foo.app, so "Up/.."
    // is the test folder and the link reaches the outside x.
    fs::create_symlink("Up/../x", bundle / "Contents" / "L");
    EXPECT_TRUE(failure());
}

TEST_F(UpdateBundleCheckTest, SpecialFilesAreRefused)
{
    ASSERT_EQ(::mkfifo((bundle / "Contents" / "pipe").c_str(), 0600), 0);
    // The reported path is relative to the bundle, without "Foo.app", unlike the archive checks,
    // whose texts start with the top-level name.
    EXPECT_EQ(failure(), Failure(Kind::badType, "Contents/pipe"));
}

} // namespace
} // namespace tarvik
