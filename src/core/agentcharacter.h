// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

namespace sothmira {

// The speaking companion as the windows see it. Speak queues and returns at
// once; Stop drops what is being said and everything queued. The service
// never reports back, apart from the two mouse events.
class AgentCharacter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Loads the character `characterId` from `file`; false when it cannot.
    virtual bool Load(const QString &characterId, const QString &file) = 0;
    // The loaded character, by id; false when there is none.
    [[nodiscard]] virtual bool Item(const QString &characterId) const = 0;
    virtual void setLanguageID(int languageId) = 0;
    virtual void Show() = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void Speak(const QString &text) = 0;
    virtual void Stop() = 0;

Q_SIGNALS:
    void Click();
    void DragComplete();
};

// Stands in until the real character lands: accepts every call, does nothing.
class SilentAgentCharacter final : public AgentCharacter {
    Q_OBJECT
public:
    using AgentCharacter::AgentCharacter;

    bool Load(const QString &, const QString &) override { return false; }
    [[nodiscard]] bool Item(const QString &) const override { return false; }
    void setLanguageID(int) override {}
    void Show() override {}
    void MoveTo(int, int) override {}
    void Speak(const QString &) override {}
    void Stop() override {}
};

} // namespace sothmira
