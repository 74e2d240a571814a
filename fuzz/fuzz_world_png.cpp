// Fuzz target: the PNG reader and what the world does with an image it reads: coverage-keeping
// mips and BC7 blocks decoded back. A file either reads, with exactly its texels, or is refused
// with one of the reader's texts; nothing is allocated for a size beyond the limits.
#include "FuzzInput.h"
#include "textures/Bc7Decoder.h"
#include "textures/Foliage.h"
#include "textures/PngDecoder.h"
#include "textures/TextureCompression.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vw::texcomp;
    const PngLimits limits {2048, 4u << 20};
    auto r = PngDecoder::read(size ? data : nullptr, size, limits);
    if (auto* e = std::get_if<PngError>(&r)) {
        const std::string& t = e->text;
        const bool known = t == "not a png file" || t.rfind("damaged png (", 0) == 0 ||
                           t == "png colour type is not grey, grey with alpha, RGB or RGBA" ||
                           (t.rfind("png of ", 0) == 0 && t.find(" is larger than allowed") != std::string::npos);
        if (!known)
            tarvik::fuzz::fail("a refused png says one of the reader's texts");
        return 0;
    }
    const auto& img = std::get<PngImage>(r);
    if (img.width == 0 || img.height == 0 || img.width > limits.maxSide || img.height > limits.maxSide ||
        img.pixels.size() != std::size_t(img.width) * img.height * img.channels() || img.pixels.size() > limits.maxBytes)
        tarvik::fuzz::fail("a read png holds exactly its texels, within the limits");
    if (img.width > 64 || img.height > 64)
        return 0; // keep each run short
    std::vector<std::uint8_t> rgba(std::size_t(img.width) * img.height * 4, 255);
    for (std::size_t i = 0, n = std::size_t(img.width) * img.height; i < n; ++i)
        for (std::uint32_t c = 0; c < img.channels(); ++c)
            rgba[i * 4 + (img.channels() <= 2 && c == 1 ? 3 : c)] = img.pixels[i * img.channels() + c];
    auto chain = vw::foliage::mips(img.width, img.height, rgba, vw::foliage::TileGrid {1 + img.width % 3, 1 + img.height % 2});
    auto blocks = encode(Codec::Bc, false, chain);
    if (blocks.empty())
        tarvik::fuzz::fail("level 0 is always encoded");
    std::vector<std::uint8_t> back;
    for (const auto& l : blocks)
        if (!Bc7Decoder::decodeImage(l.bytes.data(), l.width, l.height, back))
            tarvik::fuzz::fail("the encoder writes only blocks the decoder reads");
    return 0;
}
