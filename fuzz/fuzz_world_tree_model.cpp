// Fuzz target: tree model records as VW_TREE_ASSET files hand them to the world. A record either
// decodes whole, with the counts its header claims, or is refused; never a crash or a read past
// its end.
#include "FuzzInput.h"
#include "trees/TreeAsset.h"

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto model = vw::tree_asset::read(std::span(data, size), "oak");
    if (!model)
        return 0;
    if (size < 48)
        tarvik::fuzz::fail("a record shorter than its header is refused");
    std::uint32_t v = 0, i = 0;
    std::memcpy(&v, data + 40, 4);
    std::memcpy(&i, data + 44, 4);
    if (model->vertices.size() != v || model->indices.size() != i)
        tarvik::fuzz::fail("a decoded record holds the counts its header claims");
    if (!(model->crownRadius >= 0.5f) && !std::isnan(model->crownRadius))
        tarvik::fuzz::fail("the crown radius is at least half a metre");
    if (model->name != "oak")
        tarvik::fuzz::fail("the model keeps the species it was read under");
    return 0;
}
