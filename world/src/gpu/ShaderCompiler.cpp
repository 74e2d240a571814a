#include "gpu/ShaderCompiler.h"

#include <atomic>
#include <cstring>
#include <glslang/build_info.h>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shaderc/shaderc.h>

#include "core/base/Fault.h"
#include "gpu/CacheFile.h"
#include "gpu/JobPool.h"
#include "gpu/OnceJob.h"

namespace vw::gpu {
namespace {

using Words = std::vector<uint32_t>;

constexpr uint32_t kFileMagic = 0x50535756; // "VWSP"
constexpr uint32_t kFileVersion = 2;
// Magic, version, word count, then the key the file was written for (a file renamed into
// another's place is another shader's code).
constexpr size_t kHeader = 12 + 32, kTrailer = 32;

std::atomic<uint64_t> compiles {0};

CacheFile::Digest keyOf(const std::string &wrapped, Stage stage) {
    unsigned int major = 0, minor = 0;
    shaderc_get_spv_version(&major, &minor);
    // The compiler is linked in statically, so its build's version is the one that runs.
    const std::string material = "glslang " + std::to_string(GLSLANG_VERSION_MAJOR) + "." +
                                 std::to_string(GLSLANG_VERSION_MINOR) + "." + std::to_string(GLSLANG_VERSION_PATCH) +
                                 " spv " + std::to_string(major) + "." + std::to_string(minor) + " vulkan1.3 O performance " +
                                 (stage == Stage::Vertex ? "vert\n" : "frag\n") + wrapped;
    return CacheFile::digest(bytesOf(material));
}

std::filesystem::path fileOf(const CacheFile::Digest &key) { return CacheFile::path("spirv/" + CacheFile::hex(key) + ".spv"); }

std::span<const uint8_t> bytesOfWords(const Words &w) { return {reinterpret_cast<const uint8_t *>(w.data()), w.size() * 4}; }

// The words of a cache file that is whole and written for the key, else nothing.
std::optional<Words> readCached(const std::filesystem::path &file, const CacheFile::Digest &key) {
    auto bytes = CacheFile::read(file);
    if (!bytes || bytes->size() < kHeader + kTrailer + 20) return std::nullopt;
    uint32_t head[3];
    std::memcpy(head, bytes->data(), sizeof head);
    if (head[0] != kFileMagic || head[1] != kFileVersion || bytes->size() != kHeader + size_t(head[2]) * 4 + kTrailer)
        return std::nullopt;
    if (std::memcmp(bytes->data() + 12, key.data(), key.size()) != 0) return std::nullopt;
    Words words(head[2]);
    std::memcpy(words.data(), bytes->data() + kHeader, words.size() * 4);
    const CacheFile::Digest d = CacheFile::digest(bytesOfWords(words));
    if (std::memcmp(d.data(), bytes->data() + kHeader + words.size() * 4, kTrailer) != 0) return std::nullopt;
    if (words[0] != 0x07230203u) return std::nullopt;
    return words;
}

void writeCached(const std::filesystem::path &file, const CacheFile::Digest &key, const Words &words) {
    std::vector<uint8_t> out(kHeader + words.size() * 4 + kTrailer);
    const uint32_t head[3] = {kFileMagic, kFileVersion, uint32_t(words.size())};
    std::memcpy(out.data(), head, sizeof head);
    std::memcpy(out.data() + 12, key.data(), key.size());
    std::memcpy(out.data() + kHeader, words.data(), words.size() * 4);
    const CacheFile::Digest d = CacheFile::digest(bytesOfWords(words));
    std::memcpy(out.data() + kHeader + words.size() * 4, d.data(), kTrailer);
    CacheFile::write(file, out); // a cache that cannot be written only costs the next start
}

Words run(const std::string &wrapped, Stage stage, const std::string &entry) {
    ++compiles;
    shaderc_compiler_t compiler = shaderc_compiler_initialize();
    shaderc_compile_options_t opts = shaderc_compile_options_initialize();
    if (!compiler || !opts) {
        if (opts) shaderc_compile_options_release(opts);
        if (compiler) shaderc_compiler_release(compiler);
        VW_FAULT("shader " + entry + " does not compile: no shader compiler");
    }
    shaderc_compile_options_set_target_env(opts, shaderc_target_env_vulkan, shaderc_env_version_vulkan_1_3);
    // Optimised SPIR-V, though every driver optimises what it is given again: a CPU device makes
    // a pipeline of the world's specialised shaders in a fifth of the time from it, on every
    // start, where the optimiser runs once per cached text.
    shaderc_compile_options_set_optimization_level(opts, shaderc_optimization_level_performance);
    shaderc_compilation_result_t r = shaderc_compile_into_spv(
        compiler, wrapped.data(), wrapped.size(), stage == Stage::Vertex ? shaderc_vertex_shader : shaderc_fragment_shader,
        entry.c_str(), "main", opts);
    const bool ok = shaderc_result_get_compilation_status(r) == shaderc_compilation_status_success;
    const std::string errors = ok ? "" : shaderc_result_get_error_message(r);
    Words words;
    if (ok) {
        words.resize(shaderc_result_get_length(r) / 4);
        std::memcpy(words.data(), shaderc_result_get_bytes(r), words.size() * 4);
    }
    shaderc_result_release(r);
    shaderc_compile_options_release(opts);
    shaderc_compiler_release(compiler);
    if (!ok) VW_FAULT("shader " + entry + " does not compile: " + errors);
    return words;
}

// The cached words, else a compile whose result is cached.
Words produce(const std::string &wrapped, Stage stage, const std::string &entry, const CacheFile::Digest &key) {
    const auto file = fileOf(key);
    if (auto cached = readCached(file, key)) return std::move(*cached);
    Words words = run(wrapped, stage, entry);
    writeCached(file, key, words);
    return words;
}

// Compiles in progress by key, so that one text is compiled once however many ask for it at once,
// and those held back (ShaderCompiler::Hold).
struct InFlight {
    std::mutex lock;
    std::map<CacheFile::Digest, ShaderCode> byKey;
    uint32_t holds = 0;
    std::vector<std::shared_ptr<OnceJob>> held;
    static InFlight &shared() {
        static InFlight f;
        return f;
    }
};

void post(const std::shared_ptr<OnceJob> &job, JobPool::Order order) {
    JobPool::shared().run([job] { job->run(); }, order);
}

// Where a compile runs: on a worker, on the calling thread, or on the calling thread unless
// compiles are held (then like one on a worker).
enum class Where : uint8_t { Worker,
                             Here,
                             HereUnlessHeld };

ShaderCode start(std::string_view text, Stage stage, std::string_view entryView, Where where) {
    std::string wrapped = ShaderCompiler::wrap(text, stage, entryView);
    const CacheFile::Digest key = keyOf(wrapped, stage);
    std::string entry(entryView);
    InFlight &f = InFlight::shared();
    auto promise = std::make_shared<std::promise<Words>>();
    std::shared_future<Words> result = promise->get_future().share();
    // Run once by whoever takes it first: a worker, or a thread waiting for the code.
    auto job = std::make_shared<OnceJob>();
    // The job's own handle stays weak: a held job's work must not keep itself.
    std::function<void()> runHere = [weak = std::weak_ptr<OnceJob>(job)] {
        if (auto j = weak.lock()) j->run();
    };
    ShaderCode code(result, where == Where::Here ? std::function<void()>() : runHere);
    // The work is in place before anyone can find the code and run it.
    job->work = [wrapped = std::move(wrapped), stage, entry = std::move(entry), key, promise] {
        try {
            promise->set_value(produce(wrapped, stage, entry, key));
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
        InFlight &f = InFlight::shared();
        std::lock_guard g(f.lock);
        f.byKey.erase(key);
    };
    {
        std::lock_guard g(f.lock);
        if (auto it = f.byKey.find(key); it != f.byKey.end()) return it->second;
        f.byKey.emplace(key, code);
    }
    if (where == Where::Here) {
        job->run();
        return code;
    }
    // Cached code is read at once, ahead of compiles: nothing waits behind a quick read.
    std::error_code error;
    const auto file = fileOf(key);
    const bool cached = !file.empty() && std::filesystem::exists(file, error);
    {
        std::lock_guard g(f.lock);
        if (f.holds > 0 && !cached) {
            f.held.push_back(job);
            return code;
        }
    }
    if (where == Where::HereUnlessHeld) {
        job->run();
        return code;
    }
    try {
        post(job, cached ? JobPool::Order::Urgent : JobPool::Order::Queued);
    } catch (...) {
        // No worker will take it: nobody may wait for it either.
        std::lock_guard g(f.lock);
        f.byKey.erase(key);
        throw;
    }
    return code;
}

} // namespace

std::string ShaderCompiler::wrap(std::string_view text, Stage stage, std::string_view entry) {
    std::string s = "#version 450\n#extension GL_EXT_samplerless_texture_functions : require\n#extension GL_EXT_control_flow_attributes : require\n";
    s += stage == Stage::Vertex ? "#define VW_STAGE_VERTEX 1\n" : "#define VW_STAGE_FRAGMENT 1\n";
    s += "#define VW_ENTRY_" + std::string(entry) + " 1\n";
    // Whether the pipeline draws through the UNORM view of an sRGB target
    // (RenderPipelineDesc::encodedOutput) and whether the text's finishing step runs
    // (RenderPipelineDesc::fragmentFinish), for the text of either stage as well as for main().
    // The encoding is the curve's power 1/2.4 as a polynomial in the colour's square and fourth
    // roots, within a hundredth of an 8-bit step of it.
    s += "layout(constant_id = 19) const bool VW_ENCODED_OUTPUT = false;\n"
         "layout(constant_id = 20) const bool VW_FINISHED = false;\n"
         "vec3 vw_encoded(vec3 c) {\n"
         "    c = clamp(c, vec3(0.0), vec3(1.0));\n"
         "    vec3 s = sqrt(c), t = sqrt(s);\n"
         "    vec3 curve = -0.0646109083 + 0.196130283 * t + 1.12269906 * s - 0.335524186 * s * t + 0.0813402928 * c;\n"
         "    return mix(curve, 12.92 * c, lessThanEqual(c, vec3(0.0031308)));\n"
         "}\n";
    s += "#line 1\n";
    s += text;
    // A fragment stage that writes `o_color` encodes it there, unless the text defines
    // VW_ENCODED_BY_TEXT (its colour comes encoded already). A text may define VW_FRAGMENT_FINISH
    // as a last step on the colour, ahead of that, run where the pipeline asks for it.
    if (stage == Stage::Fragment && text.find("out vec4 o_color;") != std::string_view::npos) {
        s += "\nvoid main() {\n    " + std::string(entry) +
             "();\n#ifdef VW_FRAGMENT_FINISH\n    if (VW_FINISHED) o_color = VW_FRAGMENT_FINISH(o_color);\n#endif\n"
             "#ifndef VW_ENCODED_BY_TEXT\n    if (VW_ENCODED_OUTPUT) o_color.rgb = vw_encoded(o_color.rgb);\n#endif\n}\n";
        return s;
    }
    s += "\nvoid main() { " + std::string(entry) + "(); }\n";
    return s;
}

ShaderCode ShaderCompiler::compileAsync(std::string_view text, Stage stage, std::string_view entry) {
    return start(text, stage, entry, Where::Worker);
}

std::vector<uint32_t> ShaderCompiler::compile(std::string_view text, Stage stage, std::string_view entry) {
    return start(text, stage, entry, Where::Here).words();
}

void ShaderCompiler::prepare(std::string_view text, Stage stage, std::string_view entry) { start(text, stage, entry, Where::HereUnlessHeld); }

std::string ShaderCompiler::cacheFile(std::string_view text, Stage stage, std::string_view entry) {
    return fileOf(keyOf(wrap(text, stage, entry), stage)).string();
}

uint64_t ShaderCompiler::compilesRun() { return compiles.load(); }

ShaderCompiler::Hold::Hold() {
    InFlight &f = InFlight::shared();
    std::lock_guard g(f.lock);
    ++f.holds;
}

ShaderCompiler::Hold::~Hold() {
    InFlight &f = InFlight::shared();
    std::vector<std::shared_ptr<OnceJob>> held;
    {
        std::lock_guard g(f.lock);
        if (--f.holds > 0) return;
        held.swap(f.held);
    }
    try {
        for (const auto &job : held) post(job, JobPool::Order::Queued);
    } catch (...) {
        // No worker takes them: they run here, as a wait for them would.
        for (const auto &job : held) job->run();
    }
}

size_t ShaderCompiler::held() {
    InFlight &f = InFlight::shared();
    std::lock_guard g(f.lock);
    return f.held.size();
}

} // namespace vw::gpu
