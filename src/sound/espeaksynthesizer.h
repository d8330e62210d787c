// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/speechsynthesizer.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace sothmira {

// The voice of libespeak-ng, synthesising into memory. The library keeps one
// state for the whole process, so a program makes one of these.
class EspeakSynthesizer final : public SpeechSynthesizer {
public:
    // The voice data is taken from `dataPath`, else from the environment
    // variable SOTHMIRA_ESPEAK_DATA, else from the library's own place.
    explicit EspeakSynthesizer(QString dataPath = {});
    ~EspeakSynthesizer() override;

    bool open() override;
    [[nodiscard]] int sampleRate() const override { return m_sampleRate; }
    void synthesize(const SpeechPart &part, SynthesisSink &sink) override;

    // The voice in use, as espeak-ng tells it: its identifier
    // ("gmw/de+whisperf") and its language ("de", "fr-fr"); empty before the
    // voice is open.
    [[nodiscard]] QString voiceIdentifier() const;
    [[nodiscard]] QString voiceLanguage() const;

    // The voice's names for a language, the first that espeak-ng has being
    // taken: British English for English, Spain's Spanish, France's French,
    // German, each female; the whisper is the same speaker's whisper.
    struct VoiceNames {
        const char *normal[2];
        const char *whisper[2];
    };
    [[nodiscard]] static const VoiceNames &voiceNames(Language language);

private:
    bool selectVoice(SpeechVoice voice, Language language);
    bool selectVoiceNamed(SpeechVoice voice, Language language);

    QByteArray m_dataPath;
    int m_sampleRate = 0;
    bool m_open = false;
    bool m_voiceKnown = false;
    SpeechVoice m_voice = SpeechVoice::Normal;
    Language m_language = Language::English;
    // The languages whose voices espeak-ng lacked, told once each.
    QList<Language> m_missingLanguages;
};

// Which mouth picture goes with an espeak phoneme mnemonic.
[[nodiscard]] MouthShape mouthShapeForPhoneme(QByteArrayView phoneme);

} // namespace sothmira
