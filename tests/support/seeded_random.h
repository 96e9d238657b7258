#pragma once
// Random choices that depend on the seed alone. The engine's output is fixed
// by the standard; its distributions are not, and differ between library
// versions, so the draws below are our own.

#include <cstdint>
#include <random>
#include <vector>

class TSeededRandom {
public:
    explicit TSeededRandom(std::uint32_t seed) : FEngine(seed) {}

    // Uniform in [0, n) for n > 0. Draws below (2^32 - n) mod n are thrown
    // away, so that every value is equally likely.
    std::uint32_t Below(std::uint32_t n) {
        const std::uint32_t reject = std::uint32_t(-n) % n;
        std::uint32_t r;
        do r = std::uint32_t(FEngine());
        while (r < reject);
        return r % n;
    }
    // Uniform in [low, high], low <= high.
    int Between(int low, int high) { return low + int(Below(std::uint32_t(high - low) + 1)); }
    // True in `percent` cases out of a hundred.
    bool Percent(int percent) { return int(Below(100)) < percent; }
    // An index into a table of weights, each as likely as its weight; the
    // total must be above zero.
    std::size_t Weighted(const std::vector<int>& weights) {
        std::uint32_t total = 0;
        for (int w : weights) total += std::uint32_t(w);
        std::uint32_t r = Below(total);
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (r < std::uint32_t(weights[i])) return i;
            r -= std::uint32_t(weights[i]);
        }
        return weights.size() - 1;
    }

private:
    std::mt19937 FEngine;
};
