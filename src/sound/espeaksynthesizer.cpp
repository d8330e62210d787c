// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/espeaksynthesizer.h"

#include "core/logging.h"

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
    int sampleRate = 22050;
    std::vector<SpeechMark> marks;
    // The library counts the text's positions and a word's length in code
    // points; the part's markup and shown text are UTF-16, where a letter
    // beyond the first plane (an emoji in a question) takes two units. For
    // each code point of the markup, its first unit, and the markup's end
    // last.
    std::vector<qsizetype> unitOfCodePoint;
};

std::vector<qsizetype> codePointUnits(const QString &text)
{
    std::vector<qsizetype> units;
    units.reserve(static_cast<std::size_t>(text.size()) + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        units.push_back(i);
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    }
    units.push_back(text.size());
    return units;
}

// Set only while synthesize() is inside espeak_Synth() and null otherwise. It points at an object
// on that call's stack, so nothing may keep it after the call returns.
Synthesis *t_synthesis = nullptr;

int onSynthesis(short *wav, int count, espeak_EVENT *events)
{
    Synthesis *synthesis = t_synthesis;
    if (!synthesis || !events)
        return 0;
    synthesis->marks.clear();
    const SpeechPart &part = *synthesis->part;
    const std::vector<qsizetype> &units = synthesis->unitOfCodePoint;
    const auto codePoints = static_cast<qint64>(units.size()) - 1;
    for (espeak_EVENT *event = events; event->type != espeakEVENT_LIST_TERMINATED; ++event) {
        SpeechMark mark;
        mark.sample = static_cast<qint64>(event->audio_position) * synthesis->sampleRate / 1000;
        if (event->type == espeakEVENT_WORD) {
            // Positions count code points from 1.
            const qint64 first = static_cast<qint64>(event->text_position) - 1;
            if (first < 0 || first >= codePoints || event->length <= 0)
                continue;
            const qint64 last = std::min(first + event->length, codePoints);
            // The word runs over the shown characters its markup stands for
            // (an entity such as &amp; stands for one).
            int start = -1;
            int end = -1;
            const qsizetype stop = std::min(units[static_cast<std::size_t>(last)], part.shownIndex.size());
            for (qsizetype unit = units[static_cast<std::size_t>(first)]; unit < stop; ++unit) {
                const int shown = part.shownIndex[unit];
                if (shown < 0)
                    continue;
                if (start < 0)
                    start = shown;
                end = shown + 1;
            }
            if (start < 0)
                continue;
            mark.kind = SpeechMark::Kind::Word;
            mark.textStart = start;
            mark.textLength = std::min(end, part.shownEnd) - start;
            synthesis->marks.push_back(mark);
        } else if (event->type == espeakEVENT_PHONEME) {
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
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0,
                                       m_dataPath.isEmpty() ? nullptr : m_dataPath.constData(),
                                       espeakINITIALIZE_DONT_EXIT | espeakINITIALIZE_PHONEME_EVENTS);
    if (rate <= 0)
        return false;
    m_open = true;
    m_sampleRate = rate;
    espeak_SetSynthCallback(onSynthesis);
    // Both English voices must be there, else she would whisper in a
    // stranger's voice; they are also what a language without its own voice
    // falls back on.
    if (!selectVoiceNamed(SpeechVoice::Whisper, Language::English)
        || !selectVoiceNamed(SpeechVoice::Normal, Language::English)) {
        espeak_Terminate();
        m_open = false;
        return false;
    }
    return true;
}

const EspeakSynthesizer::VoiceNames &EspeakSynthesizer::voiceNames(Language language)
{
    static constexpr VoiceNames English{{"gmw/en+f3", "en-GB-x-rp+f3"}, {"gmw/en+whisperf", "en-GB-x-rp+whisperf"}};
    static constexpr VoiceNames Spanish{{"roa/es+f3", "es+f3"}, {"roa/es+whisperf", "es+whisperf"}};
    static constexpr VoiceNames French{{"roa/fr+f3", "fr+f3"}, {"roa/fr+whisperf", "fr+whisperf"}};
    static constexpr VoiceNames German{{"gmw/de+f3", "de+f3"}, {"gmw/de+whisperf", "de+whisperf"}};
    switch (language) {
    case Language::English:
        return English;
    case Language::Spanish:
        return Spanish;
    case Language::French:
        return French;
    case Language::German:
        return German;
    }
    return English;
}

bool EspeakSynthesizer::selectVoiceNamed(SpeechVoice voice, Language language)
{
    const VoiceNames &names = voiceNames(language);
    for (const char *name : voice == SpeechVoice::Whisper ? names.whisper : names.normal) {
        if (espeak_SetVoiceByName(name) == EE_OK) {
            m_voice = voice;
            m_language = language;
            m_voiceKnown = true;
            return true;
        }
    }
    m_voiceKnown = false;
    return false;
}

bool EspeakSynthesizer::selectVoice(SpeechVoice voice, Language language)
{
    if (m_voiceKnown && voice == m_voice && language == m_language)
        return true;
    if (selectVoiceNamed(voice, language))
        return true;
    if (language == Language::English)
        return false;
    // Words in a language espeak-ng has no voice for are still said, in
    // the English voice, rather than not at all.
    if (!m_missingLanguages.contains(language)) {
        m_missingLanguages.append(language);
        qCWarning(soundLog, "espeak-ng has no voice %s; Isis speaks it with the English voice",
                  voiceNames(language).normal[0]);
    }
    return selectVoiceNamed(voice, Language::English);
}

QString EspeakSynthesizer::voiceIdentifier() const
{
    const espeak_VOICE *voice = m_open ? espeak_GetCurrentVoice() : nullptr;
    return voice && voice->identifier ? QString::fromUtf8(voice->identifier) : QString();
}

QString EspeakSynthesizer::voiceLanguage() const
{
    // The languages are a list of entries, each a priority byte and a name;
    // the first is the voice's own.
    const espeak_VOICE *voice = m_open ? espeak_GetCurrentVoice() : nullptr;
    return voice && voice->languages && voice->languages[0] ? QString::fromUtf8(voice->languages + 1) : QString();
}

void EspeakSynthesizer::synthesize(const SpeechPart &part, SynthesisSink &sink)
{
    if (!m_open || !selectVoice(part.voice, part.language))
        return;
    const QByteArray markup = part.markup.toUtf8();
    Synthesis synthesis;
    synthesis.sink = &sink;
    synthesis.part = &part;
    synthesis.sampleRate = m_sampleRate;
    synthesis.unitOfCodePoint = codePointUnits(part.markup);
    t_synthesis = &synthesis;
    espeak_Synth(markup.constData(), static_cast<size_t>(markup.size()) + 1, 0, POS_CHARACTER, 0,
                 espeakCHARS_UTF8 | espeakSSML, nullptr, nullptr);
    t_synthesis = nullptr;
}

} // namespace sothmira
