// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/language.h"
#include "core/speechsynthesizer.h"
#include "core/speechtext.h"

#include <QObject>
#include <QQueue>
#include <QTimer>

#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace sothmira {

class SoundOutput;

// When the voice gets ready: at once, or when first wanted. Getting ready
// means the synthesiser reading its data (espeak-ng: some 15 ms of work
// and a few megabytes), which a program may want out of the way of its
// first window.
enum class VoiceStart { AtOnce, WhenAsked };

// The character's voice: a queue of texts spoken one after another. The
// synthesiser runs on a thread of its own, a little ahead of what is heard;
// the sound output paces the words and the mouth. Everything public is for
// the user-interface thread and returns at once.
class SpeechPlayer : public QObject {
    Q_OBJECT
public:
    enum class VoiceState { Opening, Ready, Missing };

    SpeechPlayer(SpeechSynthesizer &synthesizer, SoundOutput &output, VoiceStart start = VoiceStart::AtOnce,
                 QObject *parent = nullptr);
    ~SpeechPlayer() override;

    // Gets a voice that waits (VoiceStart::WhenAsked) ready now; the first
    // speak() does as well. Nothing when it is under way already.
    void openVoice();

    // Queues a text with speech tags behind everything already queued, to be
    // spoken with the voice of `language`: the language it is written in.
    void speak(const QString &text, Language language);
    // The same in the language the program's texts are given in now, which
    // is the language of every text the program composes.
    void speak(const QString &text) { speak(text, textLanguage()); }
    // Silences the current text and drops the queue.
    void stop();

    [[nodiscard]] bool isSpeaking() const { return m_current.has_value() || !m_queue.isEmpty(); }
    [[nodiscard]] VoiceState voiceState() const;

Q_SIGNALS:
    void utteranceStarted(const QString &shownText);
    // The word at [shownStart, shownStart + length) of the shown text has
    // just begun to be heard.
    void wordReached(int shownStart, int length);
    void mouthChanged(sothmira::MouthShape shape, sothmira::SpeechVoice voice);
    void utteranceFinished();
    // stop() dropped whatever was being said.
    void stopped();

private:
    struct Shared;
    struct Utterance {
        QString text;
        Language language = Language::English;
    };
    struct Current {
        quint64 job = 0;
        SpeechText text;
        std::vector<qint16> pending;
        std::vector<SpeechMark> marks;
        std::size_t nextMark = 0;
        qint64 written = 0;
        bool synthesized = false;
        SpeechVoice voice = SpeechVoice::Normal;
    };

    void tick();
    void startNext();
    void finishCurrent();
    void pull();
    void run();

    SpeechSynthesizer &m_synthesizer;
    SoundOutput &m_output;
    std::unique_ptr<Shared> m_shared;
    QQueue<Utterance> m_queue;
    std::optional<Current> m_current;
    quint64 m_lastJob = 0;
    int m_sampleRate = 22050;
    QTimer m_timer;
    std::thread m_thread;
};

} // namespace sothmira
