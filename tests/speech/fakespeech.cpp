// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakespeech.h"

#include <QRegularExpression>

namespace sothmira::testing {

void NumberingVoice::synthesize(const SpeechPart &part, SynthesisSink &sink)
{
    HeardPart heard;
    heard.text = part.text;
    heard.voice = part.voice;
    heard.emphasised = part.emphasised;
    heard.markup = part.markup;
    heard.language = part.language;
    qint16 number = 0;
    {
        std::lock_guard lock(m_mutex);
        m_parts.push_back(heard);
        number = static_cast<qint16>(m_parts.size());
    }
    // A mark at each word of the part, placed as a real voice places them.
    static const QRegularExpression word(QStringLiteral("\\S+"));
    std::vector<SpeechMark> marks;
    qint64 at = 0;
    for (const QRegularExpressionMatch &match : word.globalMatch(part.text)) {
        SpeechMark mark;
        mark.kind = SpeechMark::Kind::Word;
        mark.sample = at;
        mark.textStart = part.shownStart + static_cast<int>(match.capturedStart());
        mark.textLength = static_cast<int>(match.capturedLength());
        marks.push_back(mark);
        SpeechMark mouth;
        mouth.kind = SpeechMark::Kind::Mouth;
        mouth.sample = at + 1;
        mouth.mouth = marks.size() % 4 == 1 ? MouthShape::Open : MouthShape::Round;
        marks.push_back(mouth);
        at += SamplesPerWord;
    }
    std::vector<qint16> samples(static_cast<std::size_t>(std::max<qint64>(at, SamplesPerWord)), number);
    // Handed over in two pieces, as a real voice hands over many.
    const std::size_t half = samples.size() / 2;
    if (!sink.deliver(samples.data(), static_cast<qsizetype>(half), marks))
        return;
    sink.deliver(samples.data() + half, static_cast<qsizetype>(samples.size() - half), {});
}

HeardPart NumberingVoice::partNumbered(int number) const
{
    std::lock_guard lock(m_mutex);
    // Part 1 is at index 0; a number out of range gives an empty part.
    return number >= 1 && static_cast<std::size_t>(number) <= m_parts.size() ? m_parts[number - 1] : HeardPart{};
}

void RecordingSoundOutput::playFreely()
{
    // Stays set across streams; samples already waiting are heard at once.
    m_free = true;
    hear(static_cast<qint64>(m_stream.size()));
}

void RecordingSoundOutput::advance(qint64 samples)
{
    // Stops at what has been written: 80 played of 100, advanced by 50, gives 100.
    hear(std::min<qint64>(m_played + samples, static_cast<qint64>(m_stream.size())));
}

QStringList RecordingSoundOutput::heardTexts() const
{
    QStringList texts;
    for (const HeardPart &part : m_heard)
        texts << part.text;
    return texts;
}

void RecordingSoundOutput::beginStream(int)
{
    ++begins;
    m_stream.clear();
    m_played = 0;
}

qsizetype RecordingSoundOutput::writeSamples(const qint16 *samples, qsizetype count)
{
    m_stream.insert(m_stream.end(), samples, samples + count);
    m_totalWritten += count;
    if (m_free)
        hear(static_cast<qint64>(m_stream.size()));
    return count;
}

void RecordingSoundOutput::endStream()
{
    ++ends;
    m_stream.clear();
    m_played = 0;
    // No part has number 0, so the next stream's first part counts as new.
    m_lastNumber = 0;
}

void RecordingSoundOutput::hear(qint64 upTo)
{
    for (qint64 i = m_played; i < upTo; ++i) {
        const int number = m_stream[static_cast<std::size_t>(i)];
        // A part is noted only when the number changes: 1, 1, 2, 2 adds two entries.
        if (number != m_lastNumber) {
            m_lastNumber = number;
            m_heard.append(m_voice.partNumbered(number));
        }
    }
    m_played = upTo;
}

CharacterData smallCharacter(const QString &id, int size)
{
    CharacterData data;
    data.id = id;
    data.width = size;
    data.height = size;
    constexpr int Frames = 12;
    for (int f = 0; f < Frames; ++f) {
        CharacterFrame frame(static_cast<std::size_t>(size) * size,
                             0xFF000000U | static_cast<std::uint32_t>(f * 0x151515));
        frame[0] = 0; // a transparent corner, as the real figure has
        data.frames.append(frame);
    }
    // Speak uses 2 to 6 and Whisper 7 to 11, so they share no frame.
    data.animations = {
        {QStringLiteral("Idle"), true, {{0, 500}, {1, 100}}},
        {QStringLiteral("Speak"), false, {{2, 100}, {3, 100}, {4, 100}, {5, 100}, {6, 100}}},
        {QStringLiteral("Whisper"), false, {{7, 100}, {8, 100}, {9, 100}, {10, 100}, {11, 100}}},
        {QStringLiteral("Click"), false, {{1, 50}, {0, 50}}},
        {QStringLiteral("Drag"), true, {{11, 80}, {10, 80}}},
    };
    return data;
}

} // namespace sothmira::testing
