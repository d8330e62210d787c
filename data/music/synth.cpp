// SPDX-License-Identifier: GPL-3.0-or-later
//
// sothmira_music_synth [-v] <track.score> <track.wav>
//
// Renders one background track from its score to a 16-bit stereo WAV at 44.1 kHz.
// The tracks play in an endless loop, so the whole render is circular: whatever
// rings on past the end (plucks, bells, reverb) is folded back into the start, and
// a drone held over the whole track is tuned to whole cycles of the loop. The last
// sample thus leads into the first as smoothly as any two neighbours do.
//
// Score format
// ------------
// Plain text, one statement a line; '#' starts a comment, a trailing '\' joins
// the next line. Beats count from 0.
//
//   tempo <bpm>                  beats per minute
//   length <beats>               length of the track and of its loop
//   key <note><octave> <mode>    tonic and mode, e.g. "key D4 hijaz"; modes:
//                                hijaz hijazkar phrygian kurd bayati rast
//                                nahawand ajam dorian aeolian
//   seed <n>                     seeds every random choice (same score, same file)
//   level <dBFS>                 RMS the finished track is scaled to (default -18)
//   begin <beat>                 the file starts at this beat and wraps round to
//                                it; lets the loop point fall between two notes
//   reverb <name> <value>...     size, damp (0..1), wet, predelay (ms), width
//   instrument <name> <kind> [<setting> <value>]...
//       Settings of every kind: gain (dB), pan (-1..1), send (share sent to the
//       reverb), octave (added to every pitch), human (ms of random timing),
//       spread (random pan per note). The kinds and their own settings (the
//       defaults are in score.h; an unknown setting is an error):
//         ney    breathy end-blown flute: attack, release (s), vibrato (cents),
//                breath, bright (0..1), glide (s)
//         oud    plucked double course: decay (s to -60 dB), hold (s it rings at
//                least), release (s), bright (0..1), detune (cents), pick (0..1)
//         harp   plucked single string: decay, hold, release, bright, pick
//         drone  detuned sawtooths through a low-pass: voices, detune (cents),
//                cutoff (Hz), attack, release (s), lfo (Hz), width (0..1)
//         drum   frame drum: body (Hz of the skin), decay (s), snare (0..1)
//         bell   FM bell: ratio (modulator to carrier), index, decay (s),
//                partial (level of the upper partial)
//   line <instrument> <beat> : <token>...
//       a run of notes starting at <beat>. Tokens:
//         <pitch>[/<beats>][*<n>]  a note; the duration carries over to the next
//                                  token (1 beat at the start); *n repeats it n times
//         a+b+c/<beats>            notes sounding together
//         r/<beats>                a rest
//         pp p mp mf f ff          loudness of the following notes (mf at the start)
//         |                        a bar line, for the reader only
//       A pitch is a scale degree 1..7 of the key, optionally preceded by
//       accidentals b (flat), # (sharp), d (half flat, a quarter tone), and
//       followed by ^ (octave up) or _ (octave down), repeatable: "b7_", "d3", "5^".
//       A leading ~ slides into the note from the previous one (ney only).
//       Drums take strokes instead of pitches: D (dum, the deep centre), T (tek,
//       the rim), k (soft rim), j (jingles).
//   pattern <name> ... end       a block of line and play statements, beats
//                                relative to where the pattern is played
//   play <pattern> at <beat>... [options]
//   play <pattern> from <beat> every <beats> times <n> [options]
//       options: shift <n> (move pitches by n degrees within the mode),
//       vel <factor>, as <instrument> (play the notes on another instrument)
//
// A drone note that starts at beat 0 and lasts the whole length sounds without
// attack or release: it is the ground the loop stands on.

#include "score.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <fstream>
#include <iostream>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using music::Instrument;
using music::Kind;
using music::Note;
using music::Score;
using music::Stroke;

constexpr double kRate = music::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// splitmix64: tiny, fast, and the same on every platform, unlike <random>'s
// distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    double bipolar() { return 2.0 * uniform() - 1.0; }

private:
    std::uint64_t m_state;
};

double dbToGain(double db)
{
    return std::pow(10.0, db / 20.0);
}
double gainToDb(double g)
{
    return 20.0 * std::log10(std::max(g, 1e-12));
}

std::int64_t wrap(std::int64_t i, std::int64_t n)
{
    return ((i % n) + n) % n;
}

// RBJ biquad, transposed direct form II.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;

    static Biquad make(double b0, double b1, double b2, double a0, double a1, double a2)
    {
        Biquad f;
        f.b0 = b0 / a0;
        f.b1 = b1 / a0;
        f.b2 = b2 / a0;
        f.a1 = a1 / a0;
        f.a2 = a2 / a0;
        return f;
    }
    static Biquad bandpass(double hz, double q)
    {
        hz = std::min(hz, 0.45 * kRate);
        const double w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q);
        return make(alpha, 0, -alpha, 1 + alpha, -2 * std::cos(w), 1 - alpha);
    }
    static Biquad lowpass(double hz, double q)
    {
        hz = std::min(hz, 0.45 * kRate);
        const double w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
        return make((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    }
    static Biquad highpass(double hz, double q)
    {
        const double w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
        return make((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    }
    double operator()(double x)
    {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

struct OnePoleLow {
    double a = 0, y = 0;
    explicit OnePoleLow(double hz) : a(1.0 - std::exp(-kTwoPi * hz / kRate)) {}
    double operator()(double x) { return y += a * (x - y); }
};

// A rendered note; one is reused from note to note rather than thousands of
// large buffers being allocated and freed.
struct Sound {
    std::vector<float> left, right;
    void reset(std::size_t frames)
    {
        left.assign(frames, 0.0f);
        right.assign(frames, 0.0f);
    }
    [[nodiscard]] std::size_t size() const { return left.size(); }
};

// Constant-power pan.
std::pair<double, double> panGains(double pan)
{
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    return {std::cos(angle), std::sin(angle)};
}

double raisedCosine(double x)
{
    return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0));
}

// ---------------------------------------------------------------- instruments

struct NoteContext {
    const Instrument &ins;
    double hz;
    double fromHz; // 0 without a slide
    double seconds;
    double velocity;
    Stroke stroke;
    Rng &rng;
};

// An end-blown reed flute: a soft, nearly sinusoidal tone wrapped in breath noise
// that is itself tuned to the note, with a chiff at the onset and a vibrato that
// only blooms once the note has settled.
void ney(const NoteContext &c, Sound &out)
{
    const double attack = c.ins.param("attack"), release = c.ins.param("release");
    const double breath = c.ins.param("breath"), bright = c.ins.param("bright");
    const double glideTime = c.ins.param("glide");
    const double total = c.seconds + release;
    out.reset(static_cast<std::size_t>(total * kRate));

    const double vibRate = 4.6 + 0.9 * c.rng.uniform();
    const double vibPhase = kTwoPi * c.rng.uniform();
    const double vibDepth = c.ins.param("vibrato");
    const double colour = bright * (0.6 + 0.6 * c.velocity);
    const double h2 = 0.22 * colour, h3 = 0.12 * colour, h4 = 0.05 * colour;
    const double toneNorm = 1.0 / (1.0 + h2 + h3 + h4);

    Biquad tuned = Biquad::bandpass(c.hz, 7.0);
    Biquad tuned2 = Biquad::bandpass(2 * c.hz, 9.0);
    // The rush of air over the rim: a broad band around 2-3 kHz that falls away
    // well before the top of the spectrum.
    Biquad air = Biquad::bandpass(2600.0, 0.8);
    Biquad airTop = Biquad::lowpass(6500.0, 0.7);
    // A narrow band keeps only a sliver of white noise's power; scale it back.
    const double tunedGain = std::sqrt(kRate / (2.0 * c.hz / 7.0)) * 0.45;
    const double tuned2Gain = std::sqrt(kRate / (2.0 * 2 * c.hz / 9.0)) * 0.2;

    double drift = 0, driftTarget = 0;
    const double driftStep = 1.0 - std::exp(-1.0 / (0.25 * kRate));
    double phase = c.rng.uniform();
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        if (i % 8192 == 0)
            driftTarget = 3.0 * c.rng.bipolar();
        drift += driftStep * (driftTarget - drift);

        double env = raisedCosine(t / attack);
        env *= 0.9 + 0.1 * std::min(1.0, t / std::max(0.2, 0.6 * c.seconds));
        if (t > c.seconds)
            env *= 1.0 - raisedCosine((t - c.seconds) / release);

        const double bloom = std::clamp((t - 0.3) / 0.7, 0.0, 1.0);
        const double vib = std::sin(kTwoPi * vibRate * t + vibPhase);
        double hz = c.hz;
        if (c.fromHz > 0 && t < glideTime)
            hz = c.fromHz * std::pow(c.hz / c.fromHz, raisedCosine(t / glideTime));
        hz *= std::exp2((vibDepth * bloom * vib + drift) / 1200.0);
        phase += hz / kRate;
        phase -= std::floor(phase);
        const double p = kTwoPi * phase;
        const double tone = (std::sin(p) + h2 * std::sin(2 * p) + h3 * std::sin(3 * p) + h4 * std::sin(4 * p))
                            * toneNorm;

        const double noise = c.rng.bipolar();
        const double chiff = std::exp(-t / 0.06);
        const double breathy = tuned(noise) * tunedGain + tuned2(noise) * tuned2Gain
                               + airTop(air(noise)) * (0.3 + 0.8 * chiff);
        const double swell = 1.0 + 0.04 * bloom * vib;
        const double v = env * c.velocity * swell * ((1.0 - breath) * tone + breath * breathy * (0.5 + 1.5 * chiff));
        out.left[i] = out.right[i] = static_cast<float>(v);
    }
}

// Karplus-Strong string. The oud sounds a double course of two strings a few
// cents apart, struck with a plectrum; the harp a single, softer plucked string.
void pluck(const NoteContext &c, bool harp, Sound &out)
{
    const double decay = c.ins.param("decay"), hold = c.ins.param("hold");
    const double release = c.ins.param("release"), bright = c.ins.param("bright");
    const double detune = harp ? 0.0 : c.ins.param("detune"), pickAt = c.ins.param("pick");
    const double sounding = std::max(c.seconds, hold);
    const double total = sounding + release;
    const std::size_t frames = static_cast<std::size_t>(total * kRate);
    out.reset(frames);
    static std::vector<double> mono, y;
    mono.assign(frames, 0.0);
    y.resize(std::max(y.size(), frames)); // every sample is written before it is read

    // Higher strings die sooner, though not in proportion to their pitch.
    const double t60 = decay * std::clamp(std::pow(220.0 / c.hz, 0.4), 0.45, 1.8);
    const double loss = 0.5 - 0.42 * std::clamp(bright, 0.0, 1.0); // weight of the older sample
    const int strings = harp ? 1 : 2;
    const double excitationCutoff = (harp ? 1800.0 : 3500.0) * (0.5 + c.velocity) * (0.5 + bright);

    for (int s = 0; s < strings; ++s) {
        const double cents = strings == 1 ? 0.0 : (s == 0 ? -0.5 : 0.5) * detune;
        const double hz = c.hz * std::exp2(cents / 1200.0);
        const double period = kRate / hz;
        auto delay = static_cast<std::size_t>(std::floor(period - loss - 0.1));
        delay = std::max<std::size_t>(delay, 2);
        const double frac = period - loss - static_cast<double>(delay);
        const double apCoef = (1.0 - frac) / (1.0 + frac);
        const double feedback = std::pow(10.0, -3.0 / (t60 * hz));

        std::vector<double> excitation(delay);
        OnePoleLow soften(excitationCutoff);
        for (auto &e : excitation)
            e = soften(c.rng.bipolar());
        // Plucking away from the bridge notches out the harmonics that have a
        // node at the plucking point.
        const auto notch = static_cast<std::size_t>(std::max(1.0, pickAt * static_cast<double>(delay)));
        for (std::size_t i = excitation.size(); i-- > notch;)
            excitation[i] -= excitation[i - notch];

        double apIn = 0, apOut = 0;
        for (std::size_t i = 0; i < frames; ++i) {
            double x = i < delay ? excitation[i] : 0.0;
            if (i > delay) {
                const double filtered = (1.0 - loss) * y[i - delay] + loss * y[i - delay - 1];
                const double ap = apCoef * filtered + apIn - apCoef * apOut;
                apIn = filtered;
                apOut = ap;
                x += feedback * ap;
            }
            y[i] = x;
        }
        for (std::size_t i = 0; i < frames; ++i)
            mono[i] += y[i] / strings;
    }

    Biquad body = Biquad::lowpass(harp ? 5000.0 : 4200.0, 0.7);
    Biquad noDc = Biquad::highpass(35.0, 0.7);
    const double attack = 0.002;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / attack);
        if (t > sounding)
            env *= 1.0 - raisedCosine((t - sounding) / release);
        const double v = noDc(body(mono[i])) * env * c.velocity * 1.6;
        out.left[i] = out.right[i] = static_cast<float>(v);
    }
}

// Band-limited sawtooth correction.
double polyBlep(double t, double dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A few detuned sawtooths spread across the stereo field, through a slowly
// breathing low-pass. A drone over the whole track is made exactly periodic in
// the loop: every oscillator and every modulation completes a whole number of
// cycles, and the filter is run in before the first sample.
void drone(const NoteContext &c, bool endless, std::int64_t loopFrames, Sound &out)
{
    const int voices = std::max(1, static_cast<int>(c.ins.param("voices")));
    const double detune = c.ins.param("detune"), width = c.ins.param("width");
    const double cutoff = c.ins.param("cutoff"), lfo = c.ins.param("lfo");
    const double attack = c.ins.param("attack"), release = c.ins.param("release");
    const double total = endless ? static_cast<double>(loopFrames) / kRate : c.seconds + release;
    const auto frames = static_cast<std::int64_t>(endless ? loopFrames : std::llround(total * kRate));
    const double loopSeconds = static_cast<double>(loopFrames) / kRate;

    struct Voice {
        std::int64_t cycles; // per loop, endless drones only
        std::int64_t step;   // cycles * n modulo the loop
        double increment;
        double phase;
        double left, right;
    };
    std::vector<Voice> vs;
    for (int v = 0; v < voices; ++v) {
        const double spreadPos = voices == 1 ? 0.0 : 2.0 * v / (voices - 1) - 1.0;
        const double hz = c.hz * std::exp2((spreadPos * detune + 1.5 * c.rng.bipolar()) / 1200.0);
        Voice voice{};
        if (endless) {
            voice.cycles = std::llround(hz * loopSeconds);
            voice.increment = static_cast<double>(voice.cycles) / static_cast<double>(loopFrames);
        } else {
            voice.increment = hz / kRate;
        }
        voice.phase = c.rng.uniform();
        const auto [l, r] = panGains(spreadPos * width);
        voice.left = l;
        voice.right = r;
        vs.push_back(voice);
    }
    const double lfoHz = endless ? std::max(1.0, std::round(lfo * loopSeconds)) / loopSeconds : lfo;
    const double ampHz = endless ? std::max(1.0, std::round(0.37 * lfo * loopSeconds)) / loopSeconds : 0.37 * lfo;
    const double lfoPhase = kTwoPi * c.rng.uniform();

    // Topology-preserving state-variable low-pass, one per side.
    struct Svf {
        double ic1 = 0, ic2 = 0;
        double operator()(double x, double g, double k)
        {
            const double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
            const double v3 = x - ic2;
            const double v1 = a1 * ic1 + a2 * v3;
            const double v2 = ic2 + a2 * ic1 + a3 * v3;
            ic1 = 2 * v1 - ic1;
            ic2 = 2 * v2 - ic2;
            return v2;
        }
    } svfLeft, svfRight;
    const double k = 1.0 / 0.8;

    out.reset(static_cast<std::size_t>(frames));
    const std::int64_t warmup = endless ? static_cast<std::int64_t>(2 * kRate) : 0;
    double g = 0, breathing = 1.0;
    const double norm = 1.0 / std::sqrt(static_cast<double>(voices));
    for (std::int64_t n = -warmup; n < frames; ++n) {
        const double t = static_cast<double>(n) / kRate;
        // The modulations are slow enough to be updated every 16 samples.
        if (n % 16 == 0 || n == -warmup) {
            const double fc = cutoff * std::exp2(0.6 * std::sin(kTwoPi * lfoHz * t + lfoPhase));
            g = std::tan(std::numbers::pi * std::min(fc, 0.45 * kRate) / kRate);
            breathing = 1.0 + 0.12 * std::sin(kTwoPi * ampHz * t + 2.0 * lfoPhase);
        }
        double left = 0, right = 0;
        for (auto &v : vs) {
            double phase;
            if (endless) {
                // Counted in whole numbers, so that sample n and sample n + loop agree.
                if (n == -warmup)
                    v.step = wrap(v.cycles * n, loopFrames);
                phase = v.phase + static_cast<double>(v.step) / static_cast<double>(loopFrames);
                phase -= std::floor(phase);
                v.step += v.cycles;
                if (v.step >= loopFrames)
                    v.step -= loopFrames;
            } else {
                phase = v.phase;
                v.phase += v.increment;
                v.phase -= std::floor(v.phase);
            }
            const double saw = 2.0 * phase - 1.0 - polyBlep(phase, v.increment);
            left += saw * v.left;
            right += saw * v.right;
        }
        const double yl = svfLeft(left * norm, g, k), yr = svfRight(right * norm, g, k);
        if (n < 0)
            continue;
        double env = breathing;
        if (!endless) {
            env *= std::sin(0.5 * std::numbers::pi * std::clamp(t / attack, 0.0, 1.0));
            if (t > c.seconds)
                env *= std::cos(0.5 * std::numbers::pi * std::clamp((t - c.seconds) / release, 0.0, 1.0));
        }
        out.left[static_cast<std::size_t>(n)] = static_cast<float>(yl * env * c.velocity);
        out.right[static_cast<std::size_t>(n)] = static_cast<float>(yr * env * c.velocity);
    }
}

// A frame drum: the skin's two lowest modes with a falling pitch for the deep
// stroke, a bright knock for the rim, optional snares buzzing under the skin and
// jingles for a tambourine.
void drum(const NoteContext &c, Sound &out)
{
    const double body = c.ins.param("body"), decay = c.ins.param("decay");
    const double snare = c.ins.param("snare");
    const double length = (c.stroke == Stroke::Dum ? decay : 0.35) + 0.05;
    out.reset(static_cast<std::size_t>(length * kRate));
    const double tau = decay / 6.9;

    Biquad slapTone = Biquad::lowpass(1400.0, 0.7);
    Biquad rimTone = Biquad::bandpass(2300.0, 1.4);
    Biquad buzz = Biquad::bandpass(3200.0, 0.9);
    Biquad jingleHp = Biquad::highpass(4500.0, 0.7);
    std::array<Biquad, 3> jingleRes{Biquad::bandpass(5300.0, 6.0), Biquad::bandpass(7100.0, 6.0),
                                    Biquad::bandpass(9400.0, 6.0)};
    const std::array<double, 3> jingleAt{0.0, 0.011 + 0.004 * c.rng.uniform(), 0.025 + 0.006 * c.rng.uniform()};
    const double soft = c.stroke == Stroke::Ka ? 0.5 : 1.0;
    double phase = 0, phase2 = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double noise = c.rng.bipolar();
        const double onset = std::min(1.0, t / 0.0012);
        double v = 0;
        switch (c.stroke) {
        case Stroke::Dum: {
            const double hz = body * (1.0 + 0.45 * std::exp(-t / 0.02));
            phase += hz / kRate;
            phase2 += 1.59 * body / kRate;
            v = std::sin(kTwoPi * phase) * std::exp(-t / tau)
                + 0.3 * std::sin(kTwoPi * phase2) * std::exp(-t / (0.45 * tau))
                + 0.5 * slapTone(noise) * std::exp(-t / 0.012) + snare * buzz(noise) * std::exp(-t / (0.7 * tau));
            break;
        }
        case Stroke::Tek:
        case Stroke::Ka: {
            phase += 4.1 * body / kRate;
            v = 0.45 * std::sin(kTwoPi * phase) * std::exp(-t / 0.035)
                + 1.2 * rimTone(noise) * std::exp(-t / (soft < 1 ? 0.015 : 0.022))
                + 0.5 * snare * buzz(noise) * std::exp(-t / 0.08);
            v *= soft;
            break;
        }
        case Stroke::Jingle: {
            double burst = 0;
            for (const double at : jingleAt)
                if (t >= at)
                    burst += std::exp(-(t - at) / 0.09);
            const double metal = jingleHp(noise) * burst;
            v = 0.35 * (jingleRes[0](metal) + jingleRes[1](metal) + jingleRes[2](metal)) + 0.1 * metal;
            break;
        }
        case Stroke::None:
            break;
        }
        const double tail = 1.0 - raisedCosine((t - (length - 0.05)) / 0.05);
        const float s = static_cast<float>(v * onset * tail * c.velocity);
        out.left[i] = out.right[i] = s;
    }
}

// Two-operator FM bell with an inharmonic upper partial that fades first.
void bell(const NoteContext &c, Sound &out)
{
    const double ratio = c.ins.param("ratio"), decay = c.ins.param("decay");
    const double partial = c.ins.param("partial");
    const double modHz = c.hz * ratio;
    // Keep the audible sidebands below the top of the band.
    const double index = std::min(c.ins.param("index") * (0.5 + 0.7 * c.velocity),
                                  std::max(0.0, (17000.0 - c.hz) / modHz - 1.5));
    out.reset(static_cast<std::size_t>((decay + 0.05) * kRate));
    const double phase0 = c.rng.uniform(), phase1 = c.rng.uniform();
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double amp = std::min(1.0, t / 0.0015) * std::pow(10.0, -3.0 * t / decay);
        const double idx = index * std::exp(-t / (0.2 * decay));
        const double mod = std::sin(kTwoPi * (modHz * t + phase0));
        const double v = std::sin(kTwoPi * c.hz * t + idx * mod) * amp
                         + partial * std::sin(kTwoPi * (2.76 * c.hz * t + phase1))
                               * std::pow(10.0, -3.0 * t / (0.35 * decay)) * std::min(1.0, t / 0.0015);
        const double tail = 1.0 - raisedCosine((t - decay) / 0.05);
        out.left[i] = out.right[i] = static_cast<float>(v * tail * c.velocity * 0.8);
    }
}

// ---------------------------------------------------------------- mixing

struct Mix {
    std::int64_t frames;
    std::vector<float> left, right, send;
    std::vector<std::vector<double>> stemEnergy; // per instrument, for -v

    explicit Mix(std::int64_t n, std::size_t instruments)
        : frames(n), left(static_cast<std::size_t>(n)), right(static_cast<std::size_t>(n)),
          send(static_cast<std::size_t>(n)), stemEnergy(instruments)
    {
    }

    void add(std::int64_t start, const Sound &s, double gainLeft, double gainRight, double sendGain)
    {
        auto at = static_cast<std::size_t>(wrap(start, frames));
        for (std::size_t i = 0; i < s.size(); ++i, ++at) {
            if (at == left.size())
                at = 0;
            const double l = s.left[i] * gainLeft, r = s.right[i] * gainRight;
            left[at] += static_cast<float>(l);
            right[at] += static_cast<float>(r);
            send[at] += static_cast<float>((l + r) * 0.5 * sendGain);
        }
    }
};

// Runs a stateful process over the loop as if it had been playing for a while:
// the last `preroll` frames go through first, so that the state at frame 0 is
// the state left by the end of the track.
template <typename Step>
void circular(std::int64_t frames, std::int64_t preroll, Step step)
{
    preroll = std::min(preroll, frames);
    for (std::int64_t n = frames - preroll; n < frames; ++n)
        step(n, false);
    for (std::int64_t n = 0; n < frames; ++n)
        step(n, true);
}

// Freeverb: eight damped combs in parallel, four allpasses in series, per side.
class Reverb {
public:
    explicit Reverb(const music::Reverb &r)
    {
        static constexpr std::array<int, 8> combs{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static constexpr std::array<int, 4> allpasses{556, 441, 341, 225};
        const double feedback = 0.7 + 0.28 * std::clamp(r.size, 0.0, 1.0);
        const double damp = 0.4 * std::clamp(r.damp, 0.0, 1.0);
        for (int side = 0; side < 2; ++side) {
            for (const int len : combs)
                m_combs[side].push_back(Comb{std::vector<float>(static_cast<std::size_t>(len + 23 * side)), 0, 0.0f,
                                             static_cast<float>(feedback), static_cast<float>(damp)});
            for (const int len : allpasses)
                m_allpasses[side].push_back(Allpass{std::vector<float>(static_cast<std::size_t>(len + 23 * side)), 0});
        }
    }

    std::pair<float, float> operator()(float in)
    {
        std::array<float, 2> out{};
        for (int side = 0; side < 2; ++side) {
            float acc = 0;
            for (auto &c : m_combs[side])
                acc += c(in);
            for (auto &a : m_allpasses[side])
                acc = a(acc);
            out[static_cast<std::size_t>(side)] = acc;
        }
        return {out[0], out[1]};
    }

private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t index;
        float store, feedback, damp;
        float operator()(float x)
        {
            const float y = buffer[index];
            store = y * (1.0f - damp) + store * damp;
            buffer[index] = x + store * feedback;
            if (++index == buffer.size())
                index = 0;
            return y;
        }
    };
    struct Allpass {
        std::vector<float> buffer;
        std::size_t index;
        float operator()(float x)
        {
            const float b = buffer[index];
            buffer[index] = x + b * 0.5f;
            if (++index == buffer.size())
                index = 0;
            return b - x;
        }
    };
    std::array<std::vector<Comb>, 2> m_combs;
    std::array<std::vector<Allpass>, 2> m_allpasses;
};

// A look-ahead limiter that never lets a frame exceed the ceiling: the gain is
// the running minimum of what each frame needs, smoothed by a running mean of
// the same width, so it bends down before a peak and back up after it. Only the
// neighbourhoods of the few peaks are touched, and they wrap round the loop like
// everything else.
int limit(std::vector<float> &left, std::vector<float> &right, double ceiling)
{
    const auto n = static_cast<std::int64_t>(left.size());
    const auto w = static_cast<std::int64_t>(0.004 * kRate);
    const auto need = [&](std::int64_t i) {
        const auto at = static_cast<std::size_t>(wrap(i, n));
        const double peak = std::max(std::abs(left[at]), std::abs(right[at]));
        return peak > ceiling ? ceiling / peak : 1.0;
    };
    std::vector<std::int64_t> peaks;
    for (std::int64_t i = 0; i < n; ++i)
        if (need(i) < 1.0)
            peaks.push_back(i);
    if (peaks.empty())
        return 0;

    // Runs of peaks close enough for their gain curves to meet; a run that
    // crosses the end of the loop continues past n.
    std::vector<std::pair<std::int64_t, std::int64_t>> runs;
    for (const std::int64_t p : peaks) {
        if (runs.empty() || p - runs.back().second > 4 * w + 2)
            runs.emplace_back(p, p);
        else
            runs.back().second = p;
    }
    if (runs.size() > 1 && runs.front().first + n - runs.back().second <= 4 * w + 2) {
        runs.back().second = runs.front().second + n;
        runs.erase(runs.begin());
    }

    std::vector<std::pair<std::int64_t, double>> gains;
    for (const auto &[first, last] : runs) {
        if (last - first + 8 * w >= n)
            throw std::runtime_error("the limiter cannot tame this mix: lower the gains");
        const std::int64_t base = first - 4 * w;
        std::vector<double> minimum(static_cast<std::size_t>(last - first + 6 * w + 1));
        std::deque<std::pair<std::int64_t, double>> window;
        std::int64_t next = base;
        for (std::int64_t j = first - 3 * w; j <= last + 3 * w; ++j) {
            for (; next <= j + w; ++next) {
                const double v = need(next);
                while (!window.empty() && window.back().second >= v)
                    window.pop_back();
                window.emplace_back(next, v);
            }
            while (window.front().first < j - w)
                window.pop_front();
            minimum[static_cast<std::size_t>(j - (first - 3 * w))] = window.front().second;
        }
        double sum = 0;
        for (std::size_t k = 0; k < static_cast<std::size_t>(2 * w + 1); ++k)
            sum += minimum[k];
        for (std::int64_t i = first - 2 * w; i <= last + 2 * w; ++i) {
            gains.emplace_back(i, sum / static_cast<double>(2 * w + 1));
            const auto k = static_cast<std::size_t>(i - (first - 3 * w));
            if (i < last + 2 * w)
                sum += minimum[k + static_cast<std::size_t>(w) + 1] - minimum[k - static_cast<std::size_t>(w)];
        }
    }
    for (const auto &[i, gain] : gains) {
        const auto at = static_cast<std::size_t>(wrap(i, n));
        left[at] = static_cast<float>(left[at] * gain);
        right[at] = static_cast<float>(right[at] * gain);
    }
    return static_cast<int>(peaks.size());
}

double rms(const std::vector<float> &left, const std::vector<float> &right)
{
    double sum = 0;
    for (std::size_t i = 0; i < left.size(); ++i)
        sum += static_cast<double>(left[i]) * left[i] + static_cast<double>(right[i]) * right[i];
    return std::sqrt(sum / (2.0 * static_cast<double>(left.size())));
}

Mix render(const Score &score, bool verbose)
{
    const std::int64_t frames = score.frames();
    Mix mix(frames, score.instruments.size());
    std::vector<Mix> stems;
    if (verbose)
        for (std::size_t i = 0; i < score.instruments.size(); ++i)
            stems.emplace_back(frames, 0);

    Sound sound;
    for (std::size_t index = 0; index < score.notes.size(); ++index) {
        const Note &note = score.notes[index];
        const Instrument &ins = score.instruments[static_cast<std::size_t>(note.instrument)];
        // Every note draws from its own stream, so editing one note leaves the
        // others as they were.
        Rng rng(score.seed * 0x100000001B3ull + index * 0x9E3779B97F4A7C15ull + 1);
        const double hz = score.tonicHz * std::exp2(note.cents / 1200.0);
        const double fromHz = note.glideFromCents ? score.tonicHz * std::exp2(*note.glideFromCents / 1200.0) : 0.0;
        const double seconds = note.beats * score.secondsPerBeat();
        const NoteContext context{ins, hz, fromHz, seconds, note.velocity, note.stroke, rng};
        const bool endless = ins.kind == Kind::Drone && note.beat == 0 && note.beats >= score.lengthBeats;

        switch (ins.kind) {
        case Kind::Ney:
            ney(context, sound);
            break;
        case Kind::Oud:
            pluck(context, false, sound);
            break;
        case Kind::Harp:
            pluck(context, true, sound);
            break;
        case Kind::Drone:
            drone(context, endless, frames, sound);
            break;
        case Kind::Drum:
            drum(context, sound);
            break;
        case Kind::Bell:
            bell(context, sound);
            break;
        }

        const double human = ins.param("human") / 1000.0 * rng.bipolar();
        const std::int64_t start = std::llround(
            ((note.beat - score.beginBeat) * score.secondsPerBeat() + (endless ? 0.0 : human)) * kRate);
        const double pan = ins.param("pan") + ins.param("spread") * rng.bipolar();
        const auto [gl, gr] = panGains(pan);
        const double gain = dbToGain(ins.param("gain")) * std::numbers::sqrt2;
        mix.add(start, sound, gl * gain, gr * gain, ins.param("send"));
        if (verbose)
            stems[static_cast<std::size_t>(note.instrument)].add(start, sound, gl * gain, gr * gain, 0);
    }
    if (verbose)
        for (std::size_t i = 0; i < stems.size(); ++i)
            std::cerr << "  " << score.instruments[i].name << ": " << gainToDb(rms(stems[i].left, stems[i].right))
                      << " dBFS RMS (dry)\n";
    return mix;
}

void finish(const Score &score, Mix &mix, bool verbose)
{
    const std::int64_t frames = mix.frames;
    Reverb reverb(score.reverb);
    const auto predelay = std::llround(score.reverb.predelay / 1000.0 * kRate);
    const double wet = score.reverb.wet * 3.0 * 0.015;
    const double width = std::clamp(score.reverb.width, 0.0, 1.0);
    const double wet1 = wet * (width / 2 + 0.5), wet2 = wet * (1 - width) / 2;
    const double dryLevel = verbose ? rms(mix.left, mix.right) : 0.0;
    double wetEnergy = 0;
    circular(frames, static_cast<std::int64_t>(30 * kRate), [&](std::int64_t n, bool keep) {
        const auto [l, r] = reverb(mix.send[static_cast<std::size_t>(wrap(n - predelay, frames))]);
        if (keep) {
            const double wl = l * wet1 + r * wet2, wr = r * wet1 + l * wet2;
            mix.left[static_cast<std::size_t>(n)] += static_cast<float>(wl);
            mix.right[static_cast<std::size_t>(n)] += static_cast<float>(wr);
            wetEnergy += wl * wl + wr * wr;
        }
    });
    if (verbose)
        std::cerr << "  dry " << gainToDb(dryLevel) << " dBFS, reverb "
                  << gainToDb(std::sqrt(wetEnergy / (2.0 * static_cast<double>(frames)))) << " dBFS\n";

    std::array<Biquad, 2> dc{Biquad::highpass(18.0, 0.7), Biquad::highpass(18.0, 0.7)};
    std::vector<float> left(mix.left.size()), right(mix.right.size());
    circular(frames, static_cast<std::int64_t>(kRate), [&](std::int64_t n, bool keep) {
        const auto i = static_cast<std::size_t>(n);
        const double l = dc[0](mix.left[i]), r = dc[1](mix.right[i]);
        if (keep) {
            left[i] = static_cast<float>(l);
            right[i] = static_cast<float>(r);
        }
    });

    // Bring the track to its loudness, then shave the rare peak; the limiter
    // lowers the level a hair, so measure again.
    const double target = dbToGain(score.levelDb);
    // Well below full scale: the encoder lets peaks rise by most of a decibel.
    const double ceiling = dbToGain(-3.0);
    int limited = 0;
    for (int pass = 0; pass < 3; ++pass) {
        const double scale = target / std::max(rms(left, right), 1e-9);
        for (std::size_t i = 0; i < left.size(); ++i) {
            left[i] = static_cast<float>(left[i] * scale);
            right[i] = static_cast<float>(right[i] * scale);
        }
        limited = limit(left, right, ceiling);
    }
    if (verbose)
        std::cerr << "  " << limited << " frames limited, level " << gainToDb(rms(left, right)) << " dBFS RMS\n";
    mix.left = std::move(left);
    mix.right = std::move(right);
}

void put16(std::ostream &out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool writeWav(const std::string &path, const Mix &mix, std::uint64_t seed)
{
    std::ofstream out(path, std::ios::binary);
    const auto frames = static_cast<std::uint32_t>(mix.frames);
    const std::uint32_t dataBytes = frames * 4;
    out.write("RIFF", 4);
    put16(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put16(out, 16, 4);
    put16(out, 1, 2); // PCM
    put16(out, 2, 2);
    put16(out, music::kSampleRate, 4);
    put16(out, music::kSampleRate * 4, 4);
    put16(out, 4, 2);
    put16(out, 16, 2);
    out.write("data", 4);
    put16(out, dataBytes, 4);
    // Triangular dither, so that the quietest reverb tails fade out rather than
    // stepping.
    Rng rng(seed ^ 0xD1B54A32D192ED03ull);
    std::vector<char> bytes;
    bytes.reserve(static_cast<std::size_t>(dataBytes));
    for (std::size_t i = 0; i < mix.left.size(); ++i) {
        for (const float v : {mix.left[i], mix.right[i]}) {
            const double dithered = v * 32767.0 + rng.uniform() - rng.uniform();
            const auto s = static_cast<std::int16_t>(std::clamp(std::lround(dithered), -32768L, 32767L));
            const auto u = static_cast<std::uint16_t>(s);
            bytes.push_back(static_cast<char>(u & 0xFF));
            bytes.push_back(static_cast<char>(u >> 8));
        }
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool verbose = !args.empty() && args[0] == "-v";
    if (verbose)
        args.erase(args.begin());
    if (args.size() != 2) {
        std::cerr << "usage: sothmira_music_synth [-v] <track.score> <track.wav>\n";
        return 2;
    }
    std::ifstream in(args[0]);
    if (!in) {
        std::cerr << args[0] << ": cannot read\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        const Score score = music::parseScore(text.str());
        if (verbose)
            std::cerr << args[0] << ": " << score.notes.size() << " notes, " << score.frames() << " frames ("
                      << static_cast<double>(score.frames()) / kRate << " s)\n";
        Mix mix = render(score, verbose);
        finish(score, mix, verbose);
        if (!writeWav(args[1], mix, score.seed)) {
            std::cerr << args[1] << ": cannot write\n";
            return 1;
        }
    } catch (const std::runtime_error &e) {
        std::cerr << args[0] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
