#include "gpu/CacheFile.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <cstdlib>
#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vw::gpu {
namespace {

// Whether the writer below exists: waiting for writes never makes it (at exit, when nothing was
// written later, that would start the digest's library after its clean-up).
std::atomic<bool> writerMade {false};

// One thread that writes the files asked for later, in order. It is made on the first such
// write and joined when the process exits.
class Writer {
public:
    Writer() {
        // The digest's library registers its exit handler now, so it runs after this object's
        // destructor has let the last write finish.
        (void)CacheFile::digest(std::span<const uint8_t>());
        writerMade = true;
    }
    ~Writer() {
        {
            std::lock_guard g(lock_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
        writerMade = false;
    }

    void add(std::filesystem::path file, std::function<std::vector<uint8_t>()> make) {
        std::unique_lock g(lock_);
        if (!thread_.joinable()) {
            try {
                thread_ = std::thread([this] { run(); });
            } catch (const std::system_error &) {
                // No thread to be had: the write happens here, as a plain write would.
                g.unlock();
                CacheFile::write(file, make());
                return;
            }
        }
        jobs_.push_back({std::move(file), std::move(make)});
        wake_.notify_all();
    }

    void flush() {
        std::unique_lock g(lock_);
        done_.wait(g, [this] { return jobs_.empty() && !busy_; });
    }

private:
    struct Job {
        std::filesystem::path file;
        std::function<std::vector<uint8_t>()> make;
    };

    void run() {
        std::unique_lock g(lock_);
        for (;;) {
            wake_.wait(g, [this] { return stop_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            g.unlock();
            try {
                CacheFile::write(job.file, job.make());
            } catch (...) {
                // A file that could not be made only costs the next start its work again.
            }
            job = {};
            g.lock();
            busy_ = false;
            done_.notify_all();
        }
    }

    std::mutex lock_;
    std::condition_variable wake_, done_;
    std::deque<Job> jobs_;
    bool busy_ = false, stop_ = false;
    std::thread thread_;
};

Writer &writer() {
    static Writer w;
    return w;
}

} // namespace

void CacheFile::writeLater(const std::filesystem::path &file, std::function<std::vector<uint8_t>()> make) {
    if (file.empty()) return;
    writer().add(file, std::move(make));
}

void CacheFile::flush() {
    if (writerMade) writer().flush();
}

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
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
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
    if (file.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Unique per process and per write, so that threads and processes never share a temp file.
    static std::atomic<uint64_t> counter{0};
    const auto tmp = file.parent_path() /
                     (file.filename().string() + ".tmp" + std::to_string(::getpid()) + "." + std::to_string(counter++));
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t put = 0;
    while (put < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + put, bytes.size() - put);
        if (n <= 0) break;
        put += size_t(n);
    }
    const bool whole = put == bytes.size();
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

CacheFile::Digest CacheFile::digest(std::span<const uint8_t> bytes) { return digest({bytes}); }

CacheFile::Digest CacheFile::digest(std::initializer_list<std::span<const uint8_t>> pieces) {
    Digest d{};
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
