// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace sothmira::testing {

// How periodic the loud parts of the sound are: the mean over 30 ms frames
// of the best normalised autocorrelation at a lag of a voice's pitch
// (2.5 to 12 ms). Voiced speech comes near 1, a whisper is noise.
inline double voicing(const std::vector<qint16> &samples, int rate)
{
    const int frame = rate * 30 / 1000;
    const int shortest = rate * 25 / 10000;
    const int longest = rate * 12 / 1000;
    double loudest = 0;
    for (qint16 s : samples)
        loudest = std::max(loudest, std::abs(static_cast<double>(s)));
    double sum = 0;
    int frames = 0;
    for (std::size_t start = 0; start + frame + longest < samples.size(); start += frame) {
        double energy = 0;
        for (int i = 0; i < frame; ++i)
            energy += double(samples[start + i]) * samples[start + i];
        if (std::sqrt(energy / frame) < loudest * 0.1)
            continue;
        double best = 0;
        for (int lag = shortest; lag <= longest; ++lag) {
            double cross = 0;
            double other = 0;
            for (int i = 0; i < frame; ++i) {
                cross += double(samples[start + i]) * samples[start + i + lag];
                other += double(samples[start + i + lag]) * samples[start + i + lag];
            }
            best = std::max(best, cross / std::sqrt(energy * other + 1e-9));
        }
        sum += best;
        ++frames;
    }
    return frames ? sum / frames : 0;
}

} // namespace sothmira::testing
