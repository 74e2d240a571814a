#pragma once

// A target whose inputs must grow past libFuzzer's usual 4 KiB guess to reach what it guards
// (a picture with hundreds of text chunks or scans) asks for a longer -max_len, unless the run
// names one. libFuzzer reads its flags after LLVMFuzzerInitialize, so the flag is added there.

#include <cstring>
#include <string>
#include <vector>

namespace tarvik::fuzz {

inline void growInputsTo(int* argc, char*** argv, std::size_t maxLen)
{
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0)
            return;
    static std::string flag;
    static std::vector<char*> args;
    flag = "-max_len=" + std::to_string(maxLen);
    args.assign(*argv, *argv + *argc);
    args.push_back(flag.data());
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
}

} // namespace tarvik::fuzz

// Defines the hook with `bytes` as the default -max_len of the target.
#define TARVIK_FUZZ_GROW_INPUTS_TO(bytes)                        \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) \
    {                                                            \
        tarvik::fuzz::growInputsTo(argc, argv, (bytes));         \
        return 0;                                                \
    }
