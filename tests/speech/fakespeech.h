// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/characterfile.h"
#include "core/soundoutput.h"
#include "core/speechsynthesizer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <vector>

namespace sothmira::testing {

// One run of speech as it reached the sound output.
struct HeardPart {
    QString text;
    SpeechVoice voice = SpeechVoice::Normal;
    QStringList emphasised;
    QString markup;
    Language language = Language::English;

    bool operator==(const HeardPart &other) const
    {
        return text == other.text && voice == other.voice && emphasised == other.emphasised
               && language == other.language;
    }
};

// A voice that "says" each part as a run of samples carrying the part's
// number, SamplesPerWord to a word, with a word mark at each word. The sound
// output below reads the numbers back, so a test sees what was actually
// handed to the output, not merely what was asked for.
class NumberingVoice final : public SpeechSynthesizer {
public:
    static constexpr int SampleRate = 8000;
    static constexpr int SamplesPerWord = 400;

    bool open() override
    {
        ++openings;
        return opens;
    }
    [[nodiscard]] int sampleRate() const override { return SampleRate; }
    void synthesize(const SpeechPart &part, SynthesisSink &sink) override;

    [[nodiscard]] HeardPart partNumbered(int number) const;

    bool opens = true;
    std::atomic<int> openings = 0;

private:
    mutable std::mutex m_mutex;
    std::vector<HeardPart> m_parts;
};

// Takes samples as the test lets it: at once (playing on its own), or only
// when the test advances the "playback".
class RecordingSoundOutput final : public SoundOutput {
    Q_OBJECT
public:
    explicit RecordingSoundOutput(const NumberingVoice &voice) : m_voice(voice) {}

    [[nodiscard]] qint64 playedSamples() const override { return m_played; }

    // Plays everything written so far, and from now on everything at once.
    void playFreely();
    // Holds playback; advance() lets `samples` more be heard.
    void hold() { m_free = false; }
    void advance(qint64 samples);

    // Each part whose samples were heard, in order.
    [[nodiscard]] QList<HeardPart> heard() const { return m_heard; }
    [[nodiscard]] QStringList heardTexts() const;
    [[nodiscard]] qint64 samplesWritten() const { return m_totalWritten; }
    int begins = 0;
    int ends = 0;

protected:
    void beginStream(int sampleRate) override;
    qsizetype writeSamples(const qint16 *samples, qsizetype count) override;
    void endStream() override;

private:
    void hear(qint64 upTo);

    const NumberingVoice &m_voice;
    bool m_free = true;
    std::vector<qint16> m_stream;
    qint64 m_played = 0;
    qint64 m_totalWritten = 0;
    int m_lastNumber = 0;
    QList<HeardPart> m_heard;
};

// A small character with every animation the window needs: frames of
// `size` pixels, each a different solid colour.
[[nodiscard]] CharacterData smallCharacter(const QString &id = QStringLiteral("Isis"), int size = 24);

} // namespace sothmira::testing

Q_DECLARE_METATYPE(sothmira::testing::HeardPart)
