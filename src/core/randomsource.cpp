// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/randomsource.h"

#include <QRandomGenerator>
#include <QTime>

#include <bit>
#include <cmath>
#include <cstring>

namespace sothmira {
namespace {

std::uint64_t splitMix(std::uint64_t &x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

MixingRandomSource::MixingRandomSource(std::uint64_t seed)
{
    for (auto &word : m_state)
        word = splitMix(seed);
}

MixingRandomSource MixingRandomSource::fromEntropy()
{
    return MixingRandomSource(QRandomGenerator::system()->generate64());
}

// xoshiro256**
std::uint64_t MixingRandomSource::nextBits()
{
    const std::uint64_t result = std::rotl(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = std::rotl(m_state[3], 45);
    return result;
}

float MixingRandomSource::next()
{
    // 24 bits fill a float's mantissa exactly, so every value is exact and
    // the largest is 1 - 2^-24.
    return static_cast<float>(nextBits() >> 40) * (1.0F / 16777216.0F);
}

void MixingRandomSource::reseed(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // The running state takes part in the mix: the same value fed in twice
    // leads to two different continuations.
    std::uint64_t mix = nextBits() ^ (static_cast<std::uint64_t>(bits) << 32 | bits);
    for (auto &word : m_state)
        word ^= splitMix(mix);
    if ((m_state[0] | m_state[1] | m_state[2] | m_state[3]) == 0)
        m_state[0] = 1;
}

float SystemClock::secondsSinceMidnight() const
{
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0F;
}

int drawNumber(int n, float r)
{
    const float product = static_cast<float>(n) * r;
    return static_cast<int>(std::floor(product)) + 1;
}

} // namespace sothmira
