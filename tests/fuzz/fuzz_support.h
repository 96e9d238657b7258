#pragma once
// What every reader's fuzz target shares: one headless application for the
// whole run, with the program's classes registered as the real start-up does.
//
// Each target defines LLVMFuzzerTestOneInput; libFuzzer drives it in the
// fuzzing build (-DSETTINGS_FUZZ=ON), replay_main.cpp in every other build.

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
