/*
 * Compresses RGBA8 images to ASTC with astcenc, using contexts that outlive the single encode.
 * compress() takes the lock, has slot() fetch or build the context, lets the workers share one
 * image and resets the context before it returns or rethrows. slot() takes no lock itself, so its
 * caller must hold it. release() and holds() take the same lock and so wait for a running encode.
 */
#include "textures/AstcContexts.h"

#include <astcenc.h>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>

#include "core/base/Env.h"
#include "core/base/Fault.h"
#include "textures/Workers.h"

namespace vw::texcomp {

AstcContexts &AstcContexts::shared() {
    static AstcContexts table;
    return table;
}

AstcContexts::~AstcContexts() {
    for (auto &s : slots_)
        if (s.context) astcenc_context_free(s.context);
}

AstcContexts::Slot &AstcContexts::slot(bool linear, uint32_t threads) {
    Slot &s = slots_[linear ? 1 : 0];
    if (s.context) return s;
    const auto start = std::chrono::steady_clock::now();
    astcenc_config config {};
    if (astcenc_config_init(linear ? ASTCENC_PRF_LDR : ASTCENC_PRF_LDR_SRGB, 4, 4, 1, ASTCENC_PRE_FASTEST, 0, &config) !=
        ASTCENC_SUCCESS)
        VW_FAULT("astcenc config");
    astcenc_context *context = nullptr;
    if (astcenc_context_alloc(&config, threads, &context) != ASTCENC_SUCCESS) VW_FAULT("astcenc context");
    s.context = context;
    s.threads = threads;
    // Reached only when a context was just built; a reused one prints nothing.
    if (env::flag("VW_TEX_TRACE")) {
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        char number[32];
        auto end = std::to_chars(number, number + sizeof number, ms, std::chars_format::fixed, 1).ptr;
        std::string line = std::string("astcenc context (") + (linear ? "linear" : "sRGB") + ", " +
                           std::to_string(threads) + " threads): " + std::string(number, end) + " ms\n";
        std::fputs(line.c_str(), stderr);
    }
    return s;
}

std::vector<uint8_t> AstcContexts::compress(bool linear, const uint8_t *rgba, uint32_t width, uint32_t height,
                                            uint32_t threads) {
    std::lock_guard guard(lock_);
    Slot &s = slot(linear, threads);
    // 16 bytes per block: an 8 × 8 image gives 2 × 2 blocks and 64 bytes.
    std::vector<uint8_t> out(size_t(width / 4) * (height / 4) * 16, 0);
    void *slice = const_cast<uint8_t *>(rgba);
    astcenc_image image {width, height, 1, ASTCENC_TYPE_U8, &slice};
    const astcenc_swizzle identity {ASTCENC_SWZ_R, ASTCENC_SWZ_G, ASTCENC_SWZ_B, ASTCENC_SWZ_A};
    std::exception_ptr failure;
    try {
        // astcenc wants each index below the thread count the context was made with, so the
        // workers follow s.threads and not the argument, which may differ on a later call.
        runWorkers(s.threads, [&](uint32_t index) {
            if (astcenc_compress_image(s.context, &image, &identity, out.data(), out.size(), index) != ASTCENC_SUCCESS)
                VW_FAULT("astcenc compress");
        });
    } catch (...) {
        // Held back until after the reset; leaving here would hand the next image a context still
        // in its used state.
        failure = std::current_exception();
    }
    // Reset whatever happened, so the context serves the next encode.
    astcenc_compress_reset(s.context);
    if (failure) std::rethrow_exception(failure);
    return out;
}

void AstcContexts::release() {
    std::lock_guard guard(lock_);
    for (auto &s : slots_) {
        if (s.context) astcenc_context_free(s.context);
        // Clears the freed pointer, so the destructor does not free it again and the next slot()
        // builds a new context.
        s = Slot {};
    }
}

bool AstcContexts::holds(bool linear) {
    std::lock_guard guard(lock_);
    return slots_[linear ? 1 : 0].context != nullptr;
}

} // namespace vw::texcomp
