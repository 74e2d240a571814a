// Prints the synthetic benchmark report: world_bench [width height frames]; `world_bench --switches`
// lists the world's environment switches with their values instead.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/base/Switches.h"
#include "velmora_world.h"

int main(int argc, char **argv) {
    if (argc > 1 && std::strcmp(argv[1], "--switches") == 0) {
        std::fputs(vw::env::listSwitches().c_str(), stdout);
        return 0;
    }
    uint32_t w = argc > 1 ? uint32_t(std::atoi(argv[1])) : 1280, h = argc > 2 ? uint32_t(std::atoi(argv[2])) : 720;
    uint32_t frames = argc > 3 ? uint32_t(std::atoi(argv[3])) : 60;
    std::vector<char> out(1 << 16);
    if (vw_benchmark(w, h, frames, out.data(), out.size()) != 0) {
        std::fprintf(stderr, "benchmark failed: %s\n", vw_last_error());
        return 1;
    }
    std::fputs(out.data(), stdout);
    return 0;
}
