#pragma once
// The leaf shading spliced into the world body, the base text of every module of the leaf pass:
// the real-scenery leaf mesh, the tree instances, the grass and the maize cards.
#include <string>
#include <string_view>

namespace vw::leaves {

// The world text with the leaf shading in it. `carved` adds the thick plates of carved stems to
// the painted bark; `mask` fades trees through the sample mask (multisampling) instead of a
// dithered discard, with the lower cut-out thresholds that alpha-to-coverage wants. `cut` (without
// `mask`) adds the fragment entry `fs_cut`: the cards' cut alone, for a depth pass ahead of their
// shading.
struct CutCover {
    // The cut reads the atlas's coverage through its UNORM view, without decoding colour.
    bool undecoded = false;
    // The cut reads it from the nearer mip level alone, not blending two; the shading then keeps
    // the cut's coverage rather than cutting again by its own (blended) alpha.
    bool nearestMip = false;
    // Either: the cut's own tap, `leaf_cover` and `leaf_cover_sampler` (bindings 3 and 4 of the foliage
    // group).
    bool own() const { return undecoded || nearestMip; }
};
std::string splice(std::string worldText, bool carved, bool mask, bool cut = false, CutCover cover = {});
// The tree instances' vertex entry `vs_tree`, appended to a splice.
std::string_view treeText();
// One named piece of the leaf shading text.
std::string piece(std::string_view name);
// The piece `name` of a text in pieces: from its "//@@ name" line to the next such line.
std::string pieceOf(std::string_view text, std::string_view name);

} // namespace vw::leaves
