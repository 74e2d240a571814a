#include "render/FieldShaders.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gpu/ShaderCompiler.h"
#include "render/ShaderCompose.h"

namespace vw::renderer {
namespace {

// The conditional branches and switches of a SPIR-V module whose condition depends on a value read
// from a uniform block or push constants, followed through loads, stores, access chains, calls,
// parameters and return values. lavapipe inlines such values and compiles the shader again each
// time its pipeline is bound, which on a first launch costs a CPU device tens of milliseconds a
// draw; a shader drawn every frame must select on the globals instead of branching on them.
size_t uniformBranches(const std::vector<uint32_t> &words) {
    constexpr uint32_t kHeader = 5;
    struct Op {
        uint32_t code;
        size_t at, count;
    };
    std::vector<Op> ops;
    for (size_t i = kHeader; i < words.size();) {
        const uint32_t count = words[i] >> 16;
        if (count == 0 || i + count > words.size()) break;
        ops.push_back({words[i] & 0xffffu, i, count});
        i += count;
    }
    auto w = [&](const Op &op, size_t k) { return words[op.at + k]; };
    std::set<uint32_t> tainted;                           // values, or pointers whose contents are
    std::set<uint32_t> taintedReturn;                     // functions returning a tainted value
    std::set<std::pair<uint32_t, uint32_t>> taintedParam; // (function, parameter index)
    enum : uint32_t {
        OpExtInst = 12,
        OpFunction = 54,
        OpFunctionParameter = 55,
        OpFunctionEnd = 56,
        OpFunctionCall = 57,
        OpVariable = 59,
        OpLoad = 61,
        OpStore = 62,
        OpAccessChain = 65,
        OpInBoundsAccessChain = 66,
        OpVectorShuffle = 79,
        OpCompositeExtract = 81,
        OpCompositeInsert = 82,
        OpLoopMerge = 246,
        OpSelectionMerge = 247,
        OpLabel = 248,
        OpBranch = 249,
        OpBranchConditional = 250,
        OpSwitch = 251,
        OpReturn = 253,
        OpReturnValue = 254,
    };
    // Which functions take which parameter ids, and which pointer a chain starts from.
    std::vector<std::pair<uint32_t, std::vector<uint32_t>>> params;
    for (const Op &op : ops) {
        if (op.code == OpFunction) params.push_back({w(op, 2), {}});
        if (op.code == OpFunctionParameter && !params.empty()) params.back().second.push_back(w(op, 2));
        // Uniform (2) and push-constant (9) variables.
        if (op.code == OpVariable && op.count >= 4 && (w(op, 3) == 2 || w(op, 3) == 9)) tainted.insert(w(op, 2));
    }
    std::vector<std::pair<uint32_t, uint32_t>> chainBase; // pointer -> the pointer it was chained from
    for (const Op &op : ops)
        if ((op.code == OpAccessChain || op.code == OpInBoundsAccessChain) && op.count >= 4)
            chainBase.push_back({w(op, 2), w(op, 3)});
    auto taint = [&](uint32_t id) {
        bool grew = false;
        // A store through a chain taints what it was chained from, up to the variable.
        for (uint32_t p = id;;) {
            grew |= tainted.insert(p).second;
            uint32_t base = 0;
            for (const auto &[ptr, from] : chainBase)
                if (ptr == p) base = from;
            if (!base) break;
            p = base;
        }
        return grew;
    };
    for (bool grew = true; grew;) {
        grew = false;
        uint32_t function = 0;
        for (const Op &op : ops) {
            const auto any = [&](size_t from, size_t to) {
                for (size_t k = from; k < to && k < op.count; ++k)
                    if (tainted.count(w(op, k))) return true;
                return false;
            };
            switch (op.code) {
            case OpFunction: function = w(op, 2); break;
            case OpFunctionEnd: function = 0; break;
            case OpFunctionParameter: {
                for (const auto &[f, ids] : params)
                    for (uint32_t k = 0; k < ids.size(); ++k)
                        if (ids[k] == w(op, 2) && taintedParam.count({f, k})) grew |= taint(ids[k]);
                break;
            }
            case OpFunctionCall: {
                const uint32_t callee = w(op, 3);
                bool arg = false;
                for (size_t k = 4; k < op.count; ++k)
                    if (tainted.count(w(op, k))) {
                        arg = true;
                        grew |= taintedParam.insert({callee, uint32_t(k - 4)}).second;
                    }
                if (taintedReturn.count(callee) || arg) grew |= taint(w(op, 2));
                // What the callee stores through a pointer it was handed reaches the caller.
                for (const auto &[f, ids] : params)
                    if (f == callee)
                        for (uint32_t k = 0; k < ids.size() && 4 + k < op.count; ++k)
                            if (tainted.count(ids[k])) grew |= taint(w(op, 4 + k));
                break;
            }
            case OpReturnValue:
                if (function && tainted.count(w(op, 1))) grew |= taintedReturn.insert(function).second;
                break;
            case OpStore:
                if (tainted.count(w(op, 2))) grew |= taint(w(op, 1));
                break;
            case OpLoad:
            case OpAccessChain:
            case OpInBoundsAccessChain:
                if (function && any(3, op.count)) grew |= taint(w(op, 2));
                break;
            case OpExtInst:
                if (function && any(5, op.count)) grew |= taint(w(op, 2));
                break;
            case OpCompositeExtract:
                if (function && any(3, 4)) grew |= taint(w(op, 2));
                break;
            case OpVectorShuffle:
            case OpCompositeInsert:
                if (function && any(3, 5)) grew |= taint(w(op, 2));
                break;
            case OpVariable:
            case OpLoopMerge:
            case OpSelectionMerge:
            case OpLabel:
            case OpBranch:
            case OpBranchConditional:
            case OpSwitch:
            case OpReturn:
                break;
            default:
                // Any other instruction of a body with a result: type, result, operands.
                if (function && op.count >= 3 && any(3, op.count)) grew |= taint(w(op, 2));
            }
        }
    }
    size_t n = 0;
    for (const Op &op : ops)
        if ((op.code == OpBranchConditional || op.code == OpSwitch) && tainted.count(w(op, 1))) ++n;
    return n;
}

std::vector<uint32_t> compiled(const std::string &body, gpu::Stage stage) {
    return gpu::ShaderCompiler::compile(std::string(ShaderCompose::source("prelude")) + "\n" + body, stage, "f");
}

TEST(FieldShaders, TheUniformBranchCheckFollowsTheGlobalsThroughCallsAndLocals) {
    // The check itself: a branch on the globals is found however the value travels, a select or
    // a branch on a vertex input is not.
    // Loops, since the optimiser turns a plain if into a select.
    const char *direct = "#ifdef VW_STAGE_VERTEX\nvoid f() { float h = 0.0; for (int i = 0; i < int(g.flags.y); ++i) "
                         "h = sin(h + float(i)); gl_Position = vec4(h); }\n#endif\n";
    const char *throughCall = "#ifdef VW_STAGE_VERTEX\nfloat haze_on() { return g.flags.y; }\n"
                              "void f() { float k = haze_on(); float h = 0.0; for (int i = 0; i < int(k); ++i) "
                              "h = sin(h + float(i)); gl_Position = vec4(h); }\n#endif\n";
    const char *selected = "#ifdef VW_STAGE_VERTEX\nvoid f() { float h = step(0.5, g.flags.y); gl_Position = vec4(h); }\n#endif\n";
    const char *onInput = "#ifdef VW_STAGE_VERTEX\nlayout(location = 0) in vec4 a;\n"
                          "void f() { float h = g.flags.y; for (int i = 0; i < int(a.x); ++i) h = sin(h + float(i)); "
                          "gl_Position = vec4(h); }\n#endif\n";
    EXPECT_GT(uniformBranches(compiled(direct, gpu::Stage::Vertex)), 0u);
    EXPECT_GT(uniformBranches(compiled(throughCall, gpu::Stage::Vertex)), 0u);
    EXPECT_EQ(uniformBranches(compiled(selected, gpu::Stage::Vertex)), 0u);
    EXPECT_EQ(uniformBranches(compiled(onInput, gpu::Stage::Vertex)), 0u);
}

TEST(FieldShaders, TheGlowShaderNeverBranchesOnTheGlobals) {
    // Drawn in every dusk frame: a branch on the haze switch had lavapipe compile it on each frame.
    const std::string text = std::string(ShaderCompose::source("prelude")) + "\n" + std::string(FieldShaders::source("glow"));
    EXPECT_EQ(uniformBranches(gpu::ShaderCompiler::compile(text, gpu::Stage::Vertex, "vs")), 0u);
    EXPECT_EQ(uniformBranches(gpu::ShaderCompiler::compile(text, gpu::Stage::Fragment, "fs")), 0u);
}

} // namespace
} // namespace vw::renderer
