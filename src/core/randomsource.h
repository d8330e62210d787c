// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace sothmira {

// The program's one random generator. Re-seeding mixes a number into the
// running state instead of restarting the sequence, so re-seeding twice with
// the same clock value never replays what followed the first re-seed.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform value r with 0 <= r < 1, in single precision.
    [[nodiscard]] virtual float next() = 0;
    virtual void reseed(float value) = 0;
};

// Time of day in seconds since midnight, with its fraction.
class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual float secondsSinceMidnight() const = 0;
};

class MixingRandomSource final : public RandomSource {
public:
    explicit MixingRandomSource(std::uint64_t seed);
    // Seeded from the system's entropy source.
    static MixingRandomSource fromEntropy();

    [[nodiscard]] float next() override;
    void reseed(float value) override;

    // The largest value next() can give: 1 - 2^-24.
    static constexpr float LargestValue = 1.0F - 1.0F / 16777216.0F;

private:
    std::uint64_t nextBits();
    std::uint64_t m_state[4];
};

class SystemClock final : public Clock {
public:
    [[nodiscard]] float secondsSinceMidnight() const override;
};

// Int(n x r) + 1 with the product formed in single precision.
[[nodiscard]] int drawNumber(int n, float r);

} // namespace sothmira
