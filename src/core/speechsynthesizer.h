// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/speechtext.h"

#include <QtGlobal>

#include <vector>

namespace sothmira {

// Mouth positions the figure has pictures for, in the order the character
// file keeps them.
enum class MouthShape { Closed, Narrow, Open, Round, Wide };

// A moment in a synthesised part: a word begins, or the mouth takes a shape.
// `sample` counts from the start of the part.
struct SpeechMark {
    enum class Kind { Word, Mouth };
    Kind kind = Kind::Word;
    qint64 sample = 0;
    // Word: where it stands in the shown text.
    int textStart = 0;
    int textLength = 0;
    MouthShape mouth = MouthShape::Closed;
    // Filled in by the player from the part being spoken.
    SpeechVoice voice = SpeechVoice::Normal;
};

// Takes what the synthesiser makes as it makes it.
class SynthesisSink {
public:
    virtual ~SynthesisSink() = default;
    // False asks the synthesiser to give up at once (the speech was stopped).
    virtual bool deliver(const qint16 *samples, qsizetype count, const std::vector<SpeechMark> &marks) = 0;
};

// The voice. Every call comes from the speech thread, one at a time.
class SpeechSynthesizer {
public:
    virtual ~SpeechSynthesizer() = default;
    // Prepares the voice; false when there is none (then nothing is said).
    virtual bool open() = 0;
    [[nodiscard]] virtual int sampleRate() const = 0;
    // Speaks one part into the sink, returning when it is done or the sink
    // gave up.
    virtual void synthesize(const SpeechPart &part, SynthesisSink &sink) = 0;
};

} // namespace sothmira
