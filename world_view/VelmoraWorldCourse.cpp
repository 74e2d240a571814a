#include "VelmoraWorldCourse.h"

#include <fstream>

namespace tarvik {
namespace {

std::pair<const uint8_t*, size_t> lend(const VelmoraWorldCourse::Bytes& b)
{
    if (!b || b->empty())
        return {nullptr, 0};
    return {b->data(), b->size()};
}

VelmoraWorldCourse::Bytes readFile(const std::filesystem::path& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > VelmoraWorldCourse::maximumFileBytes)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

} // namespace

std::shared_ptr<const VelmoraWorldCourse> VelmoraWorldCourse::fromFiles(const Bytes& scenery, const Bytes& farField,
                                                                        const Bytes& skyline, const Bytes& places)
{
    const auto s = lend(scenery), f = lend(farField), k = lend(skyline), p = lend(places);
    VwCourse* h = vw_course_create(s.first, s.second, f.first, f.second, k.first, k.second, p.first, p.second);
    if (!h)
        throw VelmoraWorldLoadError(vw_last_error());
    return std::shared_ptr<const VelmoraWorldCourse>(new VelmoraWorldCourse(h));
}

bool VelmoraWorldCourse::isPlainID(const std::string& id)
{
    if (id.empty() || id.size() > 128 || id.front() == '.')
        return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

std::shared_ptr<const VelmoraWorldCourse> VelmoraWorldCourse::fromDirectory(const std::filesystem::path& directory,
                                                                            const std::string& id)
{
    if (!isPlainID(id))
        return nullptr;
    const Bytes scenery = readFile(directory / (id + ".scenery"));
    const Bytes farField = readFile(directory / (id + ".farfield"));
    const Bytes skyline = readFile(directory / (id + ".skyline"));
    const Bytes places = readFile(directory / (id + ".places"));
    if (!scenery && !farField && !skyline)
        return nullptr;
    return fromFiles(scenery, farField, skyline, places);
}

std::shared_ptr<const VelmoraWorldCourse> VelmoraWorldCourse::locate(const std::filesystem::path& directory,
                                                                     const std::string& id)
{
    if (!isPlainID(id))
        return nullptr;
    std::error_code ec;
    bool any = false;
    for (const char* kind : {".scenery", ".farfield", ".skyline"})
        any = any || std::filesystem::is_regular_file(directory / (id + kind), ec);
    if (!any)
        return nullptr;
    auto out = std::shared_ptr<VelmoraWorldCourse>(new VelmoraWorldCourse(nullptr));
    out->directory = directory;
    out->id = id;
    return out;
}

std::array<VelmoraWorldCourse::Bytes, 4> VelmoraWorldCourse::readFiles() const
{
    if (id.empty())
        return {};
    return {readFile(directory / (id + ".scenery")), readFile(directory / (id + ".farfield")),
            readFile(directory / (id + ".skyline")), readFile(directory / (id + ".places"))};
}

VelmoraWorldCourse::~VelmoraWorldCourse()
{
    if (handle)
        vw_course_destroy(handle);
}

} // namespace tarvik
