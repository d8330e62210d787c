// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/speechsynthesizer.h"

#include <QByteArray>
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

    // British, female; the whisper is the same speaker's whisper.
    static constexpr const char *NormalVoices[] = {"gmw/en+f3", "en-GB-x-rp+f3"};
    static constexpr const char *WhisperVoices[] = {"gmw/en+whisperf", "en-GB-x-rp+whisperf"};

private:
    bool selectVoice(SpeechVoice voice);

    QByteArray m_dataPath;
    int m_sampleRate = 0;
    bool m_open = false;
    bool m_voiceKnown = false;
    SpeechVoice m_voice = SpeechVoice::Normal;
};

// Which mouth picture goes with an espeak phoneme mnemonic.
[[nodiscard]] MouthShape mouthShapeForPhoneme(QByteArrayView phoneme);

} // namespace sothmira
