// A ratio of two integers, num / den: a frame rate in frames a second, the shape of
// a pixel. A plain value; any thread.
#pragma once

#include <cstdint>
#include <numeric>

struct Ratio {
    int64_t num = 0;
    int64_t den = 1;

    constexpr double value() const { return den != 0 ? static_cast<double>(num) / static_cast<double>(den) : 0.0; }
    // The same ratio in lowest terms, with a positive denominator; 0/1 for a zero denominator.
    constexpr Ratio reduced() const
    {
        if (den == 0)
            return {0, 1};
        const int64_t divisor = std::gcd(num, den) * (den < 0 ? -1 : 1);
        return {num / divisor, den / divisor};
    }
    bool operator==(const Ratio &) const = default;
};
