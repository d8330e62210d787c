// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/espeaksynthesizer.h"

#include <espeak-ng/speak_lib.h>

#include <QFile>

#include <cstring>
#include <vector>

namespace sothmira {
namespace {

// What the library's callback needs; the library allows one synthesis at a
// time, and synthesize() is only ever called from the speech thread.
struct Synthesis {
    SynthesisSink *sink = nullptr;
    const SpeechPart *part = nullptr;
    // synthesize() replaces this with the rate the library reported; it turns event times into
    // sample positions.
    int sampleRate = 22050;
    std::vector<SpeechMark> marks;
};

// Set only while synthesize() is inside espeak_Synth() and null otherwise. It points at an object
// on that call's stack, so nothing may keep it after the call returns.
Synthesis *t_synthesis = nullptr;

// The library calls this from within espeak_Synth() with each stretch of audio and the events
// belonging to it. The return value steers the library: 0 carries on, 1 abandons the rest of the
// text.
int onSynthesis(short *wav, int count, espeak_EVENT *events)
{
    Synthesis *synthesis = t_synthesis;
    if (!synthesis || !events)
        return 0;
    synthesis->marks.clear();
    const SpeechPart &part = *synthesis->part;
    const auto shownAt = [&part](int markupPosition) {
        // Positions count characters from 1.
        const qsizetype index = markupPosition - 1;
        return index >= 0 && index < part.shownIndex.size() ? part.shownIndex[index] : -1;
    };
    for (espeak_EVENT *event = events; event->type != espeakEVENT_LIST_TERMINATED; ++event) {
        SpeechMark mark;
        // The event's time is in milliseconds: 500 ms at 22050 Hz is sample 11025. Widening before
        // the multiplication matters, as a 32-bit product would overflow after about 97 seconds.
        mark.sample = static_cast<qint64>(event->audio_position) * synthesis->sampleRate / 1000;
        if (event->type == espeakEVENT_WORD) {
            const int start = shownAt(event->text_position);
            // A word with no place in the shown text gets no mark.
            if (start < 0 || event->length <= 0)
                continue;
            mark.kind = SpeechMark::Kind::Word;
            mark.textStart = start;
            // The length is cut at the end of the shown text: a word of 8 starting at 10 with
            // shownEnd 15 is marked as 5 long.
            mark.textLength = std::min(event->length, part.shownEnd - start);
            synthesis->marks.push_back(mark);
        } else if (event->type == espeakEVENT_PHONEME) {
            // A mnemonic may fill all 8 bytes without a terminator; the ninth byte stays zero so
            // that strlen() stops.
            char name[9] = {};
            std::memcpy(name, event->id.string, 8);
            mark.kind = SpeechMark::Kind::Mouth;
            mark.mouth = mouthShapeForPhoneme(QByteArrayView(name, static_cast<qsizetype>(std::strlen(name))));
            synthesis->marks.push_back(mark);
        } else if (event->type == espeakEVENT_END || event->type == espeakEVENT_MSG_TERMINATED) {
            mark.kind = SpeechMark::Kind::Mouth;
            synthesis->marks.push_back(mark);
        }
    }
    // The last call of a synthesis has no audio, yet its marks must still reach the sink, so it is
    // delivered with a count of 0.
    const bool goOn = synthesis->sink->deliver(wav, wav ? count : 0, synthesis->marks);
    return goOn ? 0 : 1;
}

} // namespace

MouthShape mouthShapeForPhoneme(QByteArrayView phoneme)
{
    if (phoneme.isEmpty() || phoneme.startsWith('_'))
        return MouthShape::Closed;
    const char first = phoneme.front();
    switch (first) {
    case 'p':
    case 'b':
    case 'm':
        return MouthShape::Closed;
    case 'w':
    case 'u':
    case 'U':
    case 'o':
    case 'O':
    case '0':
        return MouthShape::Round;
    case 'a':
    case 'A':
    case 'V':
    case '&':
        // A diphthong is judged by where it ends: "aU" closes to Round, while "aI" stays Open.
        return phoneme.endsWith('U') ? MouthShape::Round : MouthShape::Open;
    case 'i':
    case 'I':
    case 'e':
    case 'E':
    case 'j':
    case '3':
    case '@':
        return MouthShape::Wide;
    default:
        return MouthShape::Narrow;
    }
}

EspeakSynthesizer::EspeakSynthesizer(QString dataPath)
{
    if (dataPath.isEmpty())
        dataPath = qEnvironmentVariable("SOTHMIRA_ESPEAK_DATA");
    m_dataPath = QFile::encodeName(dataPath);
}

EspeakSynthesizer::~EspeakSynthesizer()
{
    if (m_open)
        espeak_Terminate();
}

bool EspeakSynthesizer::open()
{
    if (m_open)
        return true;
    // Synchronous mode hands the audio to the callback and returns the sample rate, or a negative
    // value on failure. Without DONT_EXIT missing voice data would end the whole process; without
    // PHONEME_EVENTS no mouth marks would arrive.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0,
                                       m_dataPath.isEmpty() ? nullptr : m_dataPath.constData(),
                                       espeakINITIALIZE_DONT_EXIT | espeakINITIALIZE_PHONEME_EVENTS);
    if (rate <= 0)
        return false;
    m_open = true;
    m_sampleRate = rate;
    espeak_SetSynthCallback(onSynthesis);
    // Both voices must be there, else she would whisper in a stranger's voice.
    if (!selectVoice(SpeechVoice::Whisper) || !selectVoice(SpeechVoice::Normal)) {
        espeak_Terminate();
        m_open = false;
        return false;
    }
    return true;
}

bool EspeakSynthesizer::selectVoice(SpeechVoice voice)
{
    if (m_voiceKnown && voice == m_voice)
        return true;
    const auto &names = voice == SpeechVoice::Whisper ? WhisperVoices : NormalVoices;
    for (const char *name : names) {
        if (espeak_SetVoiceByName(name) == EE_OK) {
            m_voice = voice;
            m_voiceKnown = true;
            return true;
        }
    }
    // A failed change leaves the current voice in doubt, so the next call must set it again even
    // for the voice last recorded.
    m_voiceKnown = false;
    return false;
}

void EspeakSynthesizer::synthesize(const SpeechPart &part, SynthesisSink &sink)
{
    if (!m_open || !selectVoice(part.voice))
        return;
    const QByteArray markup = part.markup.toUtf8();
    Synthesis synthesis;
    synthesis.sink = &sink;
    synthesis.part = &part;
    synthesis.sampleRate = m_sampleRate;
    t_synthesis = &synthesis;
    // The call blocks until the last callback has returned, which keeps `markup` and `synthesis`
    // alive long enough. The size includes the terminating zero.
    espeak_Synth(markup.constData(), static_cast<size_t>(markup.size()) + 1, 0, POS_CHARACTER, 0,
                 espeakCHARS_UTF8 | espeakSSML, nullptr, nullptr);
    t_synthesis = nullptr;
}

} // namespace sothmira
