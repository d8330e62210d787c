// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/agentcharacter.h"
#include "core/speechplayer.h"

#include <QPointer>
#include <QStringList>

#include <memory>

namespace sothmira {

class CharacterWindow;
class SoundOutput;
class SpeechPlayer;
class SpeechSynthesizer;
class WordBalloon;

// The character service: the figure on the desktop, her word balloon and her
// voice behind the AgentCharacter calls. Until a character is loaded every
// call does nothing; without a voice she shows and moves but says nothing.
class IsisCharacter final : public AgentCharacter {
    Q_OBJECT
public:
    IsisCharacter(SpeechSynthesizer &synthesizer, SoundOutput &output, VoiceStart voiceStart = VoiceStart::AtOnce,
                  QObject *parent = nullptr);
    ~IsisCharacter() override;

    // Looks for `file` in the working directory (the data folder), then in
    // ~/.local/share/sothmira/chars.
    bool load(const QString &characterId, const QString &file) override;
    [[nodiscard]] bool hasCharacter(const QString &characterId) const override;
    void setLanguageId(int languageId) override;
    [[nodiscard]] int languageId() const { return m_languageId; }
    void show() override;
    void moveTo(int x, int y) override;
    void speak(const QString &text) override;
    void stop() override;

    [[nodiscard]] static QStringList characterFolders();

    // The parts a test or a benchmark looks at; null until loaded.
    [[nodiscard]] CharacterWindow *figure() const;
    [[nodiscard]] WordBalloon *balloon() const;
    [[nodiscard]] SpeechPlayer &player() const { return *m_player; }

private:
    void connectPlayer();

    std::unique_ptr<SpeechPlayer> m_player;
    QPointer<CharacterWindow> m_figure;
    QPointer<WordBalloon> m_balloon;
    QString m_id;
    int m_languageId = UsEnglishLanguageId;
};

} // namespace sothmira
