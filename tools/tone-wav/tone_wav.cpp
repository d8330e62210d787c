// SPDX-License-Identifier: GPL-3.0-or-later
// tone-wav <file.wav> <seconds> <amplitude> <hz> [hz ...]
// Writes a sum of sine tones, each of the given amplitude, as a 44100 Hz
// stereo 16-bit WAV file: the sources of the short MP3s the media tests
// play and the benchmark loops. Tones with whole cycles in the length loop
// without a click.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

void put16(std::FILE *file, std::uint16_t value)
{
    std::fputc(value & 0xff, file);
    std::fputc(value >> 8, file);
}

void put32(std::FILE *file, std::uint32_t value)
{
    put16(file, value & 0xffff);
    put16(file, value >> 16);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 5)
        return 2;
    constexpr std::uint32_t rate = 44100;
    const double seconds = std::atof(argv[2]);
    const double amplitude = std::atof(argv[3]);
    std::vector<double> tones;
    for (int i = 4; i < argc; ++i)
        tones.push_back(std::atof(argv[i]));
    if (seconds <= 0.0 || seconds > 600.0 || amplitude <= 0.0 || amplitude * tones.size() > 32767.0)
        return 2;
    std::FILE *file = std::fopen(argv[1], "wb");
    if (!file)
        return 1;
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
    const std::uint32_t dataBytes = frames * 4;
    std::fputs("RIFF", file);
    put32(file, 36 + dataBytes);
    std::fputs("WAVEfmt ", file);
    put32(file, 16);
    put16(file, 1);
    put16(file, 2);
    put32(file, rate);
    put32(file, rate * 4);
    put16(file, 4);
    put16(file, 16);
    std::fputs("data", file);
    put32(file, dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        double sample = 0.0;
        for (double hz : tones)
            sample += amplitude * std::sin(2.0 * std::numbers::pi * hz * i / rate);
        const auto value = static_cast<std::int16_t>(std::lround(sample));
        put16(file, static_cast<std::uint16_t>(value));
        put16(file, static_cast<std::uint16_t>(value));
    }
    return std::fclose(file) == 0 ? 0 : 1;
}
