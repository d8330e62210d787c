// SPDX-License-Identifier: GPL-3.0-or-later
// make_loop_wav <file.wav>
// Writes half a second of a quiet A minor chord, 44100 Hz stereo 16-bit:
// the short looping track whose replays the benchmark times (the program's
// own tracks last minutes).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>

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
    if (argc != 2)
        return 2;
    std::FILE *file = std::fopen(argv[1], "wb");
    if (!file)
        return 1;
    constexpr std::uint32_t rate = 44100;
    constexpr std::uint32_t frames = rate / 2;
    constexpr std::uint32_t dataBytes = frames * 4;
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
    // Whole cycles of each note in the half second, so the loop has no click.
    constexpr double notes[] = {220.0, 262.0, 330.0};
    for (std::uint32_t i = 0; i < frames; ++i) {
        double sample = 0.0;
        for (double hz : notes)
            sample += 2500.0 * std::sin(2.0 * std::numbers::pi * hz * i / rate);
        const auto value = static_cast<std::int16_t>(std::lround(sample));
        put16(file, static_cast<std::uint16_t>(value));
        put16(file, static_cast<std::uint16_t>(value));
    }
    return std::fclose(file) == 0 ? 0 : 1;
}
