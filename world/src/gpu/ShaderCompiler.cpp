#include "gpu/ShaderCompiler.h"

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <openssl/sha.h>
#include <shaderc/shaderc.h>
#include <unistd.h>

#include "core/base/Fault.h"

namespace vw::gpu {
namespace {

std::filesystem::path cacheDir() {
    std::filesystem::path base;
    if (const char *x = std::getenv("XDG_CACHE_HOME"); x && *x) base = x;
    else if (const char *h = std::getenv("HOME"); h && *h) base = std::filesystem::path(h) / ".cache";
    else return {};
    return base / "tarvik" / "world" / "spirv";
}

std::string keyOf(const std::string &wrapped, Stage stage) {
    unsigned int major = 0, minor = 0;
    shaderc_get_spv_version(&major, &minor);
    std::string material = "shaderc " + std::to_string(major) + "." + std::to_string(minor) +
                           " vulkan1.3 O " + (stage == Stage::Vertex ? "vert\n" : "frag\n") + wrapped;
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char *>(material.data()), material.size(), digest);
    static const char *hex = "0123456789abcdef";
    std::string out;
    for (unsigned char c : digest) {
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

bool validSpirv(const std::vector<uint32_t> &w) { return w.size() >= 5 && w[0] == 0x07230203u; }

} // namespace

std::string ShaderCompiler::wrap(std::string_view text, Stage stage, std::string_view entry) {
    std::string s = "#version 450\n#extension GL_EXT_samplerless_texture_functions : require\n";
    s += stage == Stage::Vertex ? "#define VW_STAGE_VERTEX 1\n" : "#define VW_STAGE_FRAGMENT 1\n";
    s += "#define VW_ENTRY_" + std::string(entry) + " 1\n#line 1\n";
    s += text;
    s += "\nvoid main() { " + std::string(entry) + "(); }\n";
    return s;
}

std::vector<uint32_t> ShaderCompiler::compile(std::string_view text, Stage stage, std::string_view entry) {
    std::string wrapped = wrap(text, stage, entry);
    std::string key = keyOf(wrapped, stage);
    auto dir = cacheDir();
    std::filesystem::path file = dir.empty() ? std::filesystem::path() : dir / (key + ".spv");
    if (!file.empty()) {
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
            if (bytes.size() % 4 == 0) {
                std::vector<uint32_t> words(bytes.size() / 4);
                std::memcpy(words.data(), bytes.data(), bytes.size());
                if (validSpirv(words)) return words;
            }
        }
    }
    static std::mutex compilerLock;
    std::vector<uint32_t> words;
    {
        std::lock_guard g(compilerLock);
        shaderc_compiler_t compiler = shaderc_compiler_initialize();
        shaderc_compile_options_t opts = shaderc_compile_options_initialize();
        shaderc_compile_options_set_target_env(opts, shaderc_target_env_vulkan, shaderc_env_version_vulkan_1_3);
        shaderc_compile_options_set_optimization_level(opts, shaderc_optimization_level_performance);
        shaderc_compilation_result_t r = shaderc_compile_into_spv(
            compiler, wrapped.data(), wrapped.size(),
            stage == Stage::Vertex ? shaderc_vertex_shader : shaderc_fragment_shader, std::string(entry).c_str(),
            "main", opts);
        bool ok = shaderc_result_get_compilation_status(r) == shaderc_compilation_status_success;
        std::string errors = ok ? "" : shaderc_result_get_error_message(r);
        if (ok) {
            size_t n = shaderc_result_get_length(r) / 4;
            words.resize(n);
            std::memcpy(words.data(), shaderc_result_get_bytes(r), n * 4);
        }
        shaderc_result_release(r);
        shaderc_compile_options_release(opts);
        shaderc_compiler_release(compiler);
        if (!ok) VW_FAULT("shader " + std::string(entry) + " does not compile: " + errors);
    }
    if (!file.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        auto tmp = dir / (key + ".tmp" + std::to_string(getpid()));
        {
            std::ofstream out(tmp, std::ios::binary);
            out.write(reinterpret_cast<const char *>(words.data()), std::streamsize(words.size() * 4));
        }
        std::filesystem::rename(tmp, file, ec);
        if (ec) std::filesystem::remove(tmp, ec);
    }
    return words;
}

} // namespace vw::gpu
