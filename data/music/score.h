// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the text scores of the background music; the format is described at the
// top of synth.cpp. Header-only so that the track test computes the length of a
// track with the very code that rendered it.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace music {

// Turns the text of a score into global settings and a flat list of timed notes. Parser::parse
// first strips and joins the source into numbered statements, then walks them once from top to
// bottom. Header statements fill the Score, pattern bodies are stored as text, and line and play
// statements append notes, play by expanding a stored pattern recursively under a Placement.
// Because there is one pass, key, length and instruments must stand before the notes that use
// them, and a pattern before the play that reaches it. Errors found on the way are thrown as
// ScoreError with a line number.
inline constexpr int kSampleRate = 44100;

enum class Kind { Ney, Oud, Harp, Drone, Drum, Bell };
enum class Stroke { None, Dum, Tek, Ka, Jingle };

// After parsing, params holds every setting its kind knows, defaults included, so a reader needs
// no fallback values.
struct Instrument {
    std::string name;
    Kind kind = Kind::Ney;
    std::map<std::string, double> params;

    // at() throws for a key the kind does not have, so a mistyped setting is not read as 0.
    [[nodiscard]] double param(const std::string &key) const { return params.at(key); }
};

// Times are in beats from the start of the score, and instrument is an index into
// Score::instruments. A drum note carries a stroke and leaves cents at 0; a pitched note leaves
// stroke at None.
struct Note {
    double beat = 0;
    double beats = 0;
    int instrument = 0;
    double cents = 0; // above the tonic, the instrument's octave included
    // Measured like cents, with the octave included; empty when the note starts on its own pitch.
    std::optional<double> glideFromCents;
    Stroke stroke = Stroke::None;
    double velocity = 0.7;
};

struct Reverb {
    double size = 0.6;
    double damp = 0.4;
    double wet = 1.0;
    double predelay = 20.0; // ms
    double width = 1.0;
};

// The zeros of tempo, lengthBeats and tonicHz mean "not set"; parse refuses a score that still has
// one of them at its end.
struct Score {
    double tempo = 0;
    double lengthBeats = 0;
    double beginBeat = 0; // where in the circle of the score the file starts
    double tonicHz = 0;
    std::vector<double> mode; // seven degrees in cents above the tonic
    std::uint64_t seed = 1;
    double levelDb = -18.0;
    Reverb reverb;
    std::vector<Instrument> instruments;
    std::vector<Note> notes;

    [[nodiscard]] double secondsPerBeat() const { return 60.0 / tempo; }
    // The track is exactly this many sample frames long; it is also its loop.
    [[nodiscard]] std::int64_t frames() const
    {
        // At tempo 90, 96 beats last 64 seconds, or 2822400 frames. A Score with no tempo yet
        // gives 0 instead of dividing by zero.
        return tempo > 0 ? std::llround(lengthBeats * secondsPerBeat() * kSampleRate) : 0;
    }
};

class ScoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

// These tables also decide which settings an instrument line may name: a key absent here and in
// kindDefaults is rejected.
inline const std::map<std::string, double> &commonDefaults()
{
    static const std::map<std::string, double> table{
        {"gain", 0.0},   // dB
        {"pan", 0.0},    // -1 left .. 1 right
        {"send", 0.25},  // share of the signal sent to the reverb
        {"octave", 0.0}, // added to every pitch of the instrument
        {"human", 0.0},  // ms of random timing spread
        {"spread", 0.0}, // random pan spread per note
    };
    return table;
}

inline const std::map<std::string, double> &kindDefaults(Kind kind)
{
    static const std::map<Kind, std::map<std::string, double>> table{
        {Kind::Ney,
         {{"attack", 0.14}, {"release", 0.3}, {"vibrato", 9.0}, {"breath", 0.3}, {"bright", 0.5}, {"glide", 0.12}}},
        {Kind::Oud,
         {{"decay", 1.6}, {"hold", 0.0}, {"release", 0.12}, {"bright", 0.55}, {"detune", 3.0}, {"pick", 0.13}}},
        {Kind::Harp, {{"decay", 4.0}, {"hold", 2.5}, {"release", 1.0}, {"bright", 0.35}, {"pick", 0.22}}},
        {Kind::Drone,
         {{"voices", 3.0},
          {"detune", 7.0},
          {"cutoff", 700.0},
          {"attack", 4.0},
          {"release", 4.0},
          {"lfo", 0.05},
          {"width", 0.6}}},
        {Kind::Drum, {{"body", 80.0}, {"decay", 0.35}, {"snare", 0.0}}},
        {Kind::Bell, {{"ratio", 3.5}, {"index", 2.5}, {"decay", 3.0}, {"partial", 0.3}}},
    };
    // Every Kind needs a row in the table; at() throws for one without it.
    return table.at(kind);
}

// Removing the carriage return lets files with Windows line ends read the same. Text of blanks
// alone gives an empty string.
inline std::string trim(std::string_view s)
{
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos)
        return {};
    const auto end = s.find_last_not_of(" \t\r");
    return std::string(s.substr(begin, end - begin + 1));
}

// Runs of blanks yield no empty words, but blank text yields no words at all. Callers that read
// the first word rely on parse having dropped blank statements.
inline std::vector<std::string> split(std::string_view s)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t')
            ++i;
        if (i > start)
            words.emplace_back(s.substr(start, i - start));
    }
    return words;
}

// The changes that the enclosing play statements make to a pattern's lines: offset in beats and
// shift in scale degrees add up from level to level, velocity multiplies, and the innermost "as"
// decides the instrument. The default value leaves a line as written.
struct Placement {
    double offset = 0;
    int shift = 0;
    double velocity = 1.0;
    int instrument = -1; // -1: as written
    int depth = 0;
};

// Good for one score: parse moves the result out of the members, so each text needs a fresh
// Parser.
class Parser {
public:
    Score parse(std::string_view text)
    {
        std::vector<std::pair<int, std::string>> lines;
        std::string pending;
        int pendingLine = 0;
        int lineNo = 0;
        std::size_t pos = 0;
        // The comparison includes the end so that a last line without a newline, or an empty text,
        // still passes through once; pos then goes past the end to stop the loop.
        while (pos <= text.size()) {
            const auto eol = text.find('\n', pos);
            std::string_view raw = text.substr(pos, eol == std::string_view::npos ? text.size() - pos : eol - pos);
            pos = eol == std::string_view::npos ? text.size() + 1 : eol + 1;
            ++lineNo;
            // Comments go before the test for a trailing backslash, so a continued line may carry
            // one.
            if (const auto hash = raw.find('#'); hash != std::string_view::npos)
                raw = raw.substr(0, hash);
            std::string line = trim(raw);
            // A joined statement keeps the number of its first physical line, which is the one
            // errors name.
            if (pending.empty())
                pendingLine = lineNo;
            if (!line.empty() && line.back() == '\\') {
                line.pop_back();
                // The added blank keeps the last word of this line apart from the first of the
                // next.
                pending += line + ' ';
                continue;
            }
            pending += line;
            if (!trim(pending).empty())
                lines.emplace_back(pendingLine, trim(pending));
            pending.clear();
        }

        for (std::size_t i = 0; i < lines.size(); ++i) {
            // These references stay on the opening statement while the pattern loop below moves i
            // on, so no still names the line of "pattern" if its end is not found.
            const auto &[no, line] = lines[i];
            const auto words = split(line);
            if (words[0] == "pattern") {
                if (words.size() != 2)
                    fail(no, "pattern takes a name");
                std::vector<std::pair<int, std::string>> body;
                // The body is only collected here; mistakes in its lines come to light when a play
                // expands it. The loop stops on "end", which the outer loop then steps over.
                for (++i; i < lines.size() && lines[i].second != "end"; ++i) {
                    if (split(lines[i].second)[0] == "pattern")
                        fail(lines[i].first, "patterns do not nest");
                    body.push_back(lines[i]);
                }
                if (i == lines.size())
                    fail(no, "pattern without end");
                // A second pattern of the same name replaces the first for the plays that follow.
                m_patterns[words[1]] = std::move(body);
                continue;
            }
            // Header statements are tried here only, so they cannot stand inside a pattern: play
            // hands its lines straight to body.
            if (!header(no, words))
                body(no, line, Placement{});
        }
        if (m_score.tempo <= 0 || m_score.lengthBeats <= 0 || m_score.tonicHz <= 0)
            fail(lineNo, "tempo, length and key are required");
        // Checked last because begin may be written before length.
        if (m_score.beginBeat < 0 || m_score.beginBeat >= m_score.lengthBeats)
            fail(lineNo, "begin lies outside the track");
        return std::move(m_score);
    }

private:
    [[noreturn]] static void fail(int line, const std::string &message)
    {
        throw ScoreError("line " + std::to_string(line) + ": " + message);
    }

    // from_chars rather than stod: a program that has set a locale with a
    // decimal comma must still read "0.5".
    static double number(int line, const std::string &word)
    {
        double value = 0;
        const char *end = word.data() + word.size();
        const auto [stop, error] = std::from_chars(word.data(), end, value);
        // The whole word must be used up, so "4x" fails, and the finite test is needed because
        // from_chars accepts "inf" and "nan".
        if (error != std::errc() || stop != end || !std::isfinite(value))
            fail(line, "not a number: " + word);
        return value;
    }

    // Returns false for a statement it does not know. A known keyword with the wrong number of
    // words, such as a bare "tempo", also falls through and is then reported by body as unknown.
    bool header(int no, const std::vector<std::string> &w)
    {
        const std::string &key = w[0];
        if (key == "tempo" && w.size() == 2) {
            m_score.tempo = number(no, w[1]);
        } else if (key == "length" && w.size() == 2) {
            m_score.lengthBeats = number(no, w[1]);
        } else if (key == "begin" && w.size() == 2) {
            m_score.beginBeat = number(no, w[1]);
        } else if (key == "seed" && w.size() == 2) {
            m_score.seed = static_cast<std::uint64_t>(number(no, w[1]));
        } else if (key == "level" && w.size() == 2) {
            m_score.levelDb = number(no, w[1]);
        } else if (key == "key" && w.size() == 3) {
            m_score.tonicHz = noteHz(no, w[1]);
            m_score.mode = mode(no, w[2]);
        } else if (key == "reverb") {
            // The keyword counts as a word, so complete pairs make an odd total. Settings not
            // named keep their earlier values.
            if (w.size() % 2 == 0)
                fail(no, "reverb takes pairs of name and value");
            for (std::size_t i = 1; i < w.size(); i += 2) {
                const double v = number(no, w[i + 1]);
                if (w[i] == "size")
                    m_score.reverb.size = v;
                else if (w[i] == "damp")
                    m_score.reverb.damp = v;
                else if (w[i] == "wet")
                    m_score.reverb.wet = v;
                else if (w[i] == "predelay")
                    m_score.reverb.predelay = v;
                else if (w[i] == "width")
                    m_score.reverb.width = v;
                else
                    fail(no, "unknown reverb setting " + w[i]);
            }
        } else if (key == "instrument") {
            instrument(no, w);
        } else {
            return false;
        }
        return true;
    }

    void instrument(int no, const std::vector<std::string> &w)
    {
        // Keyword, name and kind make three words and settings come in pairs, so a valid total is
        // odd.
        if (w.size() < 3 || w.size() % 2 == 0)
            fail(no, "instrument <name> <kind> [<setting> <value>]...");
        static const std::map<std::string, Kind> kinds{{"ney", Kind::Ney},   {"oud", Kind::Oud},
                                                       {"harp", Kind::Harp}, {"drone", Kind::Drone},
                                                       {"drum", Kind::Drum}, {"bell", Kind::Bell}};
        const auto kind = kinds.find(w[2]);
        if (kind == kinds.end())
            fail(no, "unknown instrument kind " + w[2]);
        if (m_instruments.count(w[1]))
            fail(no, "instrument " + w[1] + " defined twice");
        Instrument ins;
        ins.name = w[1];
        ins.kind = kind->second;
        // Defaults go in first, so that the test below can tell a known setting from a misspelt
        // one by its presence in the map.
        ins.params = commonDefaults();
        for (const auto &[name, value] : kindDefaults(ins.kind))
            ins.params[name] = value;
        for (std::size_t i = 3; i < w.size(); i += 2) {
            if (!ins.params.count(w[i]))
                fail(no, "no setting " + w[i] + " for " + w[2]);
            ins.params[w[i]] = number(no, w[i + 1]);
        }
        // The index is the size before the push, and the name must be used before ins is moved
        // from.
        m_instruments[ins.name] = static_cast<int>(m_score.instruments.size());
        m_score.instruments.push_back(std::move(ins));
    }

    // Takes a capital letter, optional accidentals and an octave number. "Bb2" is 11 - 1 = 10
    // semitones above C, MIDI note 12 * 3 + 10 = 46, and 440 * 2^(-23/12) is about 116.5 Hz.
    static double noteHz(int no, const std::string &name)
    {
        static const std::map<char, int> steps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
        if (name.empty() || !steps.count(name[0]))
            fail(no, "not a note name: " + name);
        int semitone = steps.at(name[0]);
        std::size_t i = 1;
        for (; i < name.size() && (name[i] == 'b' || name[i] == '#'); ++i)
            semitone += name[i] == '#' ? 1 : -1;
        const int octave = static_cast<int>(number(no, name.substr(i)));
        const int midi = 12 * (octave + 1) + semitone;
        return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    }

    // Degrees in cents; thirds, sixths and sevenths are tuned pure against the
    // drone, the neutral seconds and thirds sit between minor and major.
    static std::vector<double> mode(int no, const std::string &name)
    {
        // Each mode needs exactly seven degrees, because pitch indexes the list with 0 to 6.
        static const std::map<std::string, std::vector<double>> modes{
            {"hijaz", {0, 112, 386, 498, 702, 792, 996}},     {"hijazkar", {0, 112, 386, 498, 702, 792, 1088}},
            {"phrygian", {0, 112, 316, 498, 702, 814, 996}},  {"kurd", {0, 112, 316, 498, 702, 814, 996}},
            {"bayati", {0, 150, 294, 498, 702, 792, 996}},    {"rast", {0, 204, 355, 498, 702, 906, 1055}},
            {"nahawand", {0, 204, 316, 498, 702, 814, 1088}}, {"ajam", {0, 204, 386, 498, 702, 884, 1088}},
            {"dorian", {0, 204, 316, 498, 702, 884, 996}},    {"aeolian", {0, 204, 316, 498, 702, 814, 996}},
        };
        const auto it = modes.find(name);
        if (it == modes.end())
            fail(no, "unknown mode " + name);
        return it->second;
    }

    // Statements that may also stand inside a pattern.
    void body(int no, const std::string &line, const Placement &at)
    {
        const auto w = split(line);
        if (w[0] == "line")
            melodicLine(no, line, at);
        else if (w[0] == "play")
            play(no, w, at);
        else
            fail(no, "unknown statement " + w[0]);
    }

    int instrumentIndex(int no, const std::string &name) const
    {
        const auto it = m_instruments.find(name);
        if (it == m_instruments.end())
            fail(no, "unknown instrument " + name);
        return it->second;
    }

    void play(int no, const std::vector<std::string> &w, const Placement &at)
    {
        if (w.size() < 4)
            fail(no, "play <pattern> at <beat>... | from <beat> every <beats> times <n>");
        const auto pattern = m_patterns.find(w[1]);
        if (pattern == m_patterns.end())
            fail(no, "unknown pattern " + w[1]);
        // This bound turns a pattern that plays itself, directly or through others, into an error
        // instead of endless recursion.
        if (at.depth > 8)
            fail(no, "patterns play each other too deeply");
        std::vector<double> starts;
        // Starting from the outer placement is what makes nested options combine: a shift of 2
        // around a shift of 1 moves the notes by 3 degrees.
        Placement inner = at;
        ++inner.depth;
        std::size_t i = 2;
        if (w[i] == "at") {
            // The list of beats has no count of its own; it ends at the first option word or at
            // the end of the statement.
            for (++i; i < w.size() && !isOption(w[i]); ++i)
                starts.push_back(number(no, w[i]));
        } else if (w[i] == "from" && w.size() >= 8 && w[4] == "every" && w[6] == "times") {
            const double from = number(no, w[3]);
            const double every = number(no, w[5]);
            const int times = static_cast<int>(number(no, w[7]));
            // "from 4 every 8 times 3" starts at beats 4, 12 and 20. A count of zero or less plays
            // nothing.
            for (int k = 0; k < times; ++k)
                starts.push_back(from + k * every);
            i = 8;
        } else {
            fail(no, "play needs 'at' or 'from ... every ... times ...'");
        }
        for (; i + 1 < w.size(); i += 2) {
            if (w[i] == "shift")
                inner.shift += static_cast<int>(number(no, w[i + 1]));
            else if (w[i] == "vel")
                inner.velocity *= number(no, w[i + 1]);
            else if (w[i] == "as")
                inner.instrument = instrumentIndex(no, w[i + 1]);
            else
                fail(no, "unknown play option " + w[i]);
        }
        // The option loop takes whole pairs only, so a single leftover word ends up here.
        if (i != w.size())
            fail(no, "play option without value");
        for (const double start : starts) {
            Placement here = inner;
            // Starts are relative to the enclosing pattern, so its offset is added. Each start
            // expands the pattern's text anew, with the original line numbers for errors.
            here.offset = at.offset + start;
            for (const auto &[innerNo, innerLine] : pattern->second)
                body(innerNo, innerLine, here);
        }
    }

    // Has to list the same words as the option chain in play; one left out would be read as a beat
    // number after "at".
    static bool isOption(const std::string &word) { return word == "shift" || word == "vel" || word == "as"; }

    // line <instrument> <beat> : <token>...
    void melodicLine(int no, const std::string &line, const Placement &at)
    {
        // The notes are turned into cents and checked against the length at once, so both must
        // already be known.
        if (m_score.mode.empty() || m_score.lengthBeats <= 0)
            fail(no, "key and length come before the notes");
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            fail(no, "line <instrument> <beat> : <notes>");
        const auto head = split(std::string_view(line).substr(0, colon));
        if (head.size() != 3)
            fail(no, "line <instrument> <beat> : <notes>");
        const int written = instrumentIndex(no, head[1]);
        const int instrument = at.instrument >= 0 ? at.instrument : written;
        const Instrument &ins = m_score.instruments[static_cast<std::size_t>(instrument)];
        const bool drum = ins.kind == Kind::Drum;
        // The tokens are read as strokes or as pitches according to the instrument, so "as" may
        // swap one drum for another but not a drum for a pitched instrument.
        if (drum != (m_score.instruments[static_cast<std::size_t>(written)].kind == Kind::Drum))
            fail(no, "drum strokes and pitches do not mix");
        double beat = at.offset + number(no, head[2]);
        // Duration and velocity stay in force until a later token changes them: in "1/0.5 2 3" all
        // three notes last half a beat. Both start afresh with each line statement.
        double duration = 1.0;
        double velocity = 0.7;
        std::optional<double> previous;
        static const std::map<std::string, double> dynamics{{"pp", 0.3}, {"p", 0.42}, {"mp", 0.55},
                                                            {"mf", 0.7}, {"f", 0.85}, {"ff", 1.0}};

        for (const auto &token : split(std::string_view(line).substr(colon + 1))) {
            if (token == "|")
                continue;
            if (const auto dyn = dynamics.find(token); dyn != dynamics.end()) {
                velocity = dyn->second;
                continue;
            }
            std::string notes = token;
            int repeat = 1;
            // The repeat count is cut off before the duration, so the order is notes, slash, star:
            // "1/0.5*4" is four notes of half a beat, while "1*4/0.5" fails as a number.
            if (const auto star = notes.find('*'); star != std::string::npos) {
                repeat = static_cast<int>(number(no, notes.substr(star + 1)));
                notes.resize(star);
            }
            if (const auto slash = notes.find('/'); slash != std::string::npos) {
                duration = number(no, notes.substr(slash + 1));
                notes.resize(slash);
            }
            if (duration <= 0 || repeat < 1)
                fail(no, "bad duration in " + token);
            for (int r = 0; r < repeat; ++r) {
                if (notes != "r") {
                    // Only the start has to lie inside the track; a note may last beyond its end.
                    // A rest is not checked and just moves the beat on.
                    if (beat < 0 || beat >= m_score.lengthBeats)
                        fail(no, "note at beat " + std::to_string(beat) + " lies outside the track");
                    std::size_t start = 0;
                    // Splits a chord such as "1+3+5" into notes with the same beat and length. The
                    // comparison includes the end so that an empty part, as in "1+", reaches pitch
                    // or stroke and is refused.
                    while (start <= notes.size()) {
                        auto end = notes.find('+', start);
                        if (end == std::string::npos)
                            end = notes.size();
                        Note note;
                        note.beat = beat;
                        note.beats = duration;
                        note.instrument = instrument;
                        note.velocity = velocity * at.velocity;
                        const std::string part = notes.substr(start, end - start);
                        if (drum) {
                            note.stroke = stroke(no, part);
                        } else {
                            const bool glide = !part.empty() && part[0] == '~';
                            note.cents = pitch(no, glide ? part.substr(1) : part, at.shift)
                                         + 1200.0 * ins.param("octave");
                            // The first pitched note of a line has nothing to glide from, so its
                            // "~" has no effect. After a chord the glide starts from the chord's
                            // last note, and a rest in between does not clear it.
                            if (glide && previous)
                                note.glideFromCents = previous;
                            previous = note.cents;
                        }
                        m_score.notes.push_back(note);
                        start = end + 1;
                    }
                }
                beat += duration;
            }
        }
    }

    // No return is needed after the last test, as fail never comes back.
    static Stroke stroke(int no, const std::string &s)
    {
        if (s == "D")
            return Stroke::Dum;
        if (s == "T")
            return Stroke::Tek;
        if (s == "k")
            return Stroke::Ka;
        if (s == "j")
            return Stroke::Jingle;
        fail(no, "not a drum stroke: " + s);
    }

    // Gives cents above the tonic before the instrument's octave. Accidentals come first, then a
    // degree from 1 to 7, then octave marks: in hijaz "b3" is 386 - 100 = 286, and "3^" is 386 +
    // 1200 = 1586.
    double pitch(int no, const std::string &s, int shift) const
    {
        double cents = 0;
        std::size_t i = 0;
        for (; i < s.size() && (s[i] == 'b' || s[i] == '#' || s[i] == 'd'); ++i)
            cents += s[i] == '#' ? 100.0 : s[i] == 'b' ? -100.0 : -50.0;
        if (i >= s.size() || s[i] < '1' || s[i] > '7')
            fail(no, "not a pitch: " + s);
        int degree = s[i] - '1' + shift;
        ++i;
        // Rounds down, where plain division would round toward zero, so that the degree left over
        // is 0 to 6. In hijaz, "1" shifted by -1 becomes degree 6 an octave lower, 996 - 1200 =
        // -204 cents.
        int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
        degree -= 7 * octave;
        for (; i < s.size(); ++i) {
            if (s[i] == '^')
                ++octave;
            else if (s[i] == '_')
                --octave;
            else
                fail(no, "not a pitch: " + s);
        }
        return m_score.mode[static_cast<std::size_t>(degree)] + cents + 1200.0 * octave;
    }

    Score m_score;
    // Maps to indices rather than pointers, since the instruments vector may move its elements as
    // it grows.
    std::map<std::string, int> m_instruments;
    // Each stored line keeps its source number, so an error during a play names the line inside
    // the pattern.
    std::map<std::string, std::vector<std::pair<int, std::string>>> m_patterns;
};

} // namespace detail

// The Score owns all its data, so text need not outlive the call.
[[nodiscard]] inline Score parseScore(std::string_view text)
{
    return detail::Parser().parse(text);
}

} // namespace music
