/*
 * Works out how mip levels are laid out in texel blocks and writes prepared levels into their
 * textures. The constructor splits its entries into textures_, which then stays as it is, and
 * pending_, which the mutex guards. upload() empties pending_ in one step, checks each level
 * against its texture and hands the good ones to the device. A level that fails is reported by
 * label and the loop goes on.
 */
#include "textures/TextureUpload.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "gpu/Device.h"
#include "gpu/Texture.h"

namespace vw::upload {

LevelWrite levelWrite(VkFormat format, uint32_t width, uint32_t height, uint32_t layers) {
    const gpu::TexelBlock b = gpu::texelBlock(format);
    // Partial blocks count as whole ones. A 9 x 5 BC7 level is 3 blocks across and 2 down: 48
    // bytes a row, an extent of 12 x 8 and 96 bytes a layer.
    const uint32_t across = (width + b.width - 1) / b.width, down = (height + b.height - 1) / b.height;
    return {across * b.bytes, down, across * b.width, down * b.height, layers,
            uint64_t(across) * b.bytes * down * layers};
}

uint64_t gpuBytes(VkFormat format, uint32_t width, uint32_t height, uint32_t mipLevels, uint32_t layers) {
    uint64_t total = 0;
    // Sides halve, rounding down, and stop at 1, so 4 x 2 is followed by 2 x 1 and 1 x 1.
    for (uint32_t k = 0; k < mipLevels; ++k)
        total += levelWrite(format, std::max(width >> k, 1u), std::max(height >> k, 1u), layers).size;
    return total;
}

TextureReport report(const std::string &label, const gpu::Texture &t) {
    return {label, t.width(), t.height(), t.mipLevels(), t.format(),
            gpuBytes(t.format(), t.width(), t.height(), t.mipLevels(), t.layers())};
}

TextureUpload::TextureUpload(std::vector<Entry> entries, std::function<void(const std::string &)> onError)
    : onError_(std::move(onError)) {
    // Both lists are filled in step, so index i means the same texture in each.
    for (auto &e : entries) {
        textures_.emplace_back(std::move(e.label), std::move(e.texture));
        pending_.push_back(std::move(e.levels));
    }
    if (!onError_) onError_ = [](const std::string &m) { std::fputs(("texture upload: " + m + "\n").c_str(), stderr); };
}

TextureUpload::~TextureUpload() = default;

size_t TextureUpload::pendingLevels() const {
    std::lock_guard g(lock_);
    size_t n = 0;
    for (const auto &p : pending_) n += p.size();
    return n;
}

void TextureUpload::upload(gpu::Device &device) {
    std::vector<std::vector<texcomp::Level>> pending;
    {
        // Taking the whole list under the lock means a second call, even from another thread,
        // finds nothing to write. The lock is free again before the device is used, so
        // pendingLevels() may read 0 while writes are still under way.
        std::lock_guard g(lock_);
        pending.swap(pending_);
    }
    for (size_t i = 0; i < std::min(pending.size(), textures_.size()); ++i) {
        gpu::Texture &t = *textures_[i].second;
        for (size_t k = 0; k < pending[i].size(); ++k) {
            texcomp::Level &level = pending[i][k];
            const LevelWrite w = levelWrite(t.format(), level.width, level.height, t.layers());
            // The try block covers a single level, so one bad level does not hold back the rest of
            // the chain.
            try {
                const uint32_t mipWidth = std::max(t.width() >> k, 1u), mipHeight = std::max(t.height() >> k, 1u);
                if (k >= t.mipLevels()) throw std::runtime_error("has no mip level " + std::to_string(k));
                if (level.width != mipWidth || level.height != mipHeight)
                    throw std::runtime_error("level " + std::to_string(k) + " is " + std::to_string(level.width) +
                                             " x " + std::to_string(level.height) + ", the texture's " +
                                             std::to_string(mipWidth) + " x " + std::to_string(mipHeight));
                // w.size includes all layers, so a level of a 6-layer texture must hold six
                // layers' bytes.
                if (level.bytes.size() != w.size)
                    throw std::runtime_error("level " + std::to_string(k) + " holds " +
                                             std::to_string(level.bytes.size()) + " bytes, not " +
                                             std::to_string(w.size));
                device.writeTextureLevel(t, uint32_t(k), level.bytes.data(), level.bytes.size(), w.bytesPerRow,
                                         w.rowsPerImage, w.extentWidth, w.extentHeight);
            } catch (const std::exception &e) {
                onError_(textures_[i].first + ": " + e.what());
            }
            // Frees the bytes after a failed write too; the level is not tried again.
            std::vector<uint8_t>().swap(level.bytes);
        }
    }
}

std::vector<TextureReport> TextureUpload::reports() const {
    std::vector<TextureReport> out;
    for (const auto &[label, texture] : textures_) out.push_back(report(label, *texture));
    return out;
}

} // namespace vw::upload
