#include "gpu/CacheFile.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vw::gpu {

std::filesystem::path CacheFile::root() {
    std::filesystem::path base;
    if (const char *x = std::getenv("XDG_CACHE_HOME"); x && *x) base = x;
    else if (const char *h = std::getenv("HOME"); h && *h) base = std::filesystem::path(h) / ".cache";
    else return {};
    return base / "tarvik" / "world";
}

std::filesystem::path CacheFile::path(std::string_view sub) {
    auto r = root();
    return r.empty() ? r : r / sub;
}

std::optional<std::vector<uint8_t>> CacheFile::read(const std::filesystem::path &file) {
    if (file.empty()) return std::nullopt;
    // Non-blocking: a pipe in a cache file's place is passed over below instead of waited on.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::vector<uint8_t>> out;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        std::vector<uint8_t> bytes(size_t(st.st_size));
        size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n <= 0) break;
            got += size_t(n);
        }
        // A file that shrank while it was read reads as what it held.
        bytes.resize(got);
        out = std::move(bytes);
    }
    ::close(fd);
    return out;
}

bool CacheFile::write(const std::filesystem::path &file, std::span<const uint8_t> bytes) {
    const std::span<const uint8_t> whole[] = {bytes};
    return write(file, whole);
}

namespace {

// The folders down to `folder`, the missing ones made 0700 whatever the umask; those of the
// cache's own tree (the world's root and below) that exist wider are tightened: the terrain and
// pipeline files tell which courses were ridden on which device.
void makePrivateFolders(const std::filesystem::path &folder) {
    if (folder.empty()) return;
    const auto root = CacheFile::root().lexically_normal();
    std::filesystem::path level;
    for (const auto &component : folder.lexically_normal()) {
        level /= component;
        if (component.empty() || component == level.root_path()) continue;
        struct stat st {};
        if (::lstat(level.c_str(), &st) != 0) {
            if (errno != ENOENT || (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST)) return;
            continue;
        }
        const auto inRoot = std::mismatch(root.begin(), root.end(), level.begin(), level.end()).first == root.end();
        if (!root.empty() && inRoot && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
            ::chmod(level.c_str(), 0700);
    }
}

} // namespace

bool CacheFile::write(const std::filesystem::path &file, std::span<const std::span<const uint8_t>> pieces) {
    if (file.empty()) return false;
    std::error_code ec;
    makePrivateFolders(file.parent_path());
    // Unique per process and per write, so that threads and processes never share a temp file.
    static std::atomic<uint64_t> counter {0};
    const auto tmp = file.parent_path() /
                     (file.filename().string() + ".tmp" + std::to_string(::getpid()) + "." + std::to_string(counter++));
    // A leftover of a crashed writer of the same pid goes first: the new file must be made here.
    ::unlink(tmp.c_str());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool whole = true;
    for (const auto &bytes : pieces) {
        size_t put = 0;
        while (put < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + put, bytes.size() - put);
            if (n <= 0) break;
            put += size_t(n);
        }
        if (put != bytes.size()) {
            whole = false;
            break;
        }
    }
    const bool closed = ::close(fd) == 0;
    if (!whole || !closed) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

void CacheFile::trim(std::string_view sub, std::string_view extension, uint64_t budget) {
    const auto folder = path(sub);
    if (folder.empty()) return;
    struct Entry {
        std::filesystem::path path;
        std::filesystem::file_time_type used;
        uint64_t bytes;
    };
    std::vector<Entry> files;
    std::error_code ec;
    const auto now = std::filesystem::file_time_type::clock::now();
    const std::string temporary = std::string(extension) + ".tmp";
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::end(it); it.increment(ec)) {
        // A file that another process removes meanwhile is passed over.
        std::error_code gone;
        if (!it->is_regular_file(gone)) continue;
        const auto used = it->last_write_time(gone);
        if (gone) continue;
        const std::string name = it->path().filename().string();
        if (name.find(temporary) != std::string::npos) {
            // A write that a stopped process left half done, an hour on.
            if (now - used > std::chrono::hours(1)) std::filesystem::remove(it->path(), gone);
            continue;
        }
        const uint64_t bytes = it->file_size(gone);
        if (!gone && it->path().extension() == extension) files.push_back({it->path(), used, bytes});
    }
    std::sort(files.begin(), files.end(), [](const Entry &a, const Entry &b) { return a.used > b.used; });
    uint64_t kept = 0;
    for (const Entry &f : files) {
        kept += f.bytes;
        std::error_code gone;
        if (kept > budget) std::filesystem::remove(f.path, gone);
    }
}

bool CacheFile::readAt(int fd, uint64_t offset, std::span<uint8_t> into) {
    size_t got = 0;
    while (got < into.size()) {
        const ssize_t n = ::pread(fd, into.data() + got, into.size() - got, off_t(offset + got));
        if (n <= 0) return false;
        got += size_t(n);
    }
    return true;
}

void CacheFile::touch(const std::filesystem::path &file) {
    std::error_code ec;
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ec);
}

CacheFile::Digest CacheFile::digest(std::span<const uint8_t> bytes) { return digest({bytes}); }

CacheFile::Digest CacheFile::digest(std::initializer_list<std::span<const uint8_t>> pieces) {
    Digest d {};
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    if (!ctx) return d;
    EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
    for (const auto &p : pieces) {
        // Each piece's length goes in first, so that ("ab", "c") and ("a", "bc") differ.
        const uint64_t n = p.size();
        EVP_DigestUpdate(ctx, &n, sizeof n);
        EVP_DigestUpdate(ctx, p.data(), p.size());
    }
    unsigned int len = 0;
    EVP_DigestFinal_ex(ctx, d.data(), &len);
    EVP_MD_CTX_free(ctx);
    return d;
}

std::string CacheFile::hex(std::span<const uint8_t> bytes) {
    static const char *digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

} // namespace vw::gpu
