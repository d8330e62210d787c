// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

namespace sothmira {

// The speaking companion as the windows see it. speak() queues and returns at
// once; stop() drops what is being said and everything queued. The service
// never reports back, apart from the two mouse events.
// The language Isis is set to speak: US English.
inline constexpr int UsEnglishLanguageId = 1033;

class AgentCharacter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Loads the character `characterId` from `file`; false when it cannot.
    virtual bool load(const QString &characterId, const QString &file) = 0;
    // The loaded character, by id; false when there is none.
    [[nodiscard]] virtual bool hasCharacter(const QString &characterId) const = 0;
    // A Windows language identifier, as the character's service takes it.
    virtual void setLanguageId(int languageId) = 0;
    virtual void show() = 0;
    virtual void moveTo(int x, int y) = 0;
    virtual void speak(const QString &text) = 0;
    virtual void stop() = 0;

Q_SIGNALS:
    void clicked();
    void dragFinished();
};

// Stands in until the real character lands: accepts every call, does nothing.
class SilentAgentCharacter final : public AgentCharacter {
    Q_OBJECT
public:
    using AgentCharacter::AgentCharacter;

    bool load(const QString &, const QString &) override { return false; }
    [[nodiscard]] bool hasCharacter(const QString &) const override { return false; }
    void setLanguageId(int) override {}
    void show() override {}
    void moveTo(int, int) override {}
    void speak(const QString &) override {}
    void stop() override {}
};

} // namespace sothmira
