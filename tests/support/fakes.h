// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/agentcharacter.h"
#include "core/randomsource.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <functional>

class QWidget;

namespace sothmira::testing {

// Hands out the given values in turn, then repeats the last one; records
// every re-seed.
class ScriptedRandomSource final : public RandomSource {
public:
    explicit ScriptedRandomSource(std::deque<float> values) : m_values(std::move(values)) {}
    [[nodiscard]] float next() override;
    void reseed(float value) override { reseeds.push_back(value); }
    std::vector<float> reseeds;

private:
    std::deque<float> m_values;
    float m_last = 0.0F;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(float seconds = 43200.5F) : value(seconds) {}
    [[nodiscard]] float secondsSinceMidnight() const override { return value; }
    float value;
};

// Records what the windows ask of the character.
class RecordingAgentCharacter final : public AgentCharacter {
    Q_OBJECT
public:
    using AgentCharacter::AgentCharacter;
    bool load(const QString &id, const QString &file) override;
    [[nodiscard]] bool hasCharacter(const QString &id) const override { return loaded && id == QStringLiteral("Isis"); }
    void setLanguageId(int languageId) override { calls << QStringLiteral("LanguageID %1").arg(languageId); }
    void show() override { calls << QStringLiteral("Show"); }
    void moveTo(int x, int y) override { calls << QStringLiteral("MoveTo %1 %2").arg(x).arg(y); }
    void speak(const QString &text) override { calls << QStringLiteral("Speak ") + text; }
    void stop() override { calls << QStringLiteral("Stop"); }

    bool loadSucceeds = true;
    bool loaded = false;
    QStringList calls;
};

// Stands in for the message box and the file dialog of a failed print:
// keeps what was said and offered, and over which window; answers the
// file dialog with `answer` (empty: the person cancels).
class RecordingPrintDialogs {
public:
    [[nodiscard]] std::function<void(QWidget *, const QString &)> problemBox();
    [[nodiscard]] std::function<QString(QWidget *, const QString &)> pdfFileDialog();

    QString answer;
    QStringList problems;
    QStringList offeredFiles;
    QList<QWidget *> windows;
};

} // namespace sothmira::testing
