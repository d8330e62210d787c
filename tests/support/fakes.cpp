// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakes.h"

namespace sothmira::testing {

float ScriptedRandomSource::next()
{
    if (!m_values.empty()) {
        m_last = m_values.front();
        m_values.pop_front();
    }
    // With no values given at all, this is 0.
    return m_last;
}

bool RecordingAgentCharacter::load(const QString &id, const QString &file)
{
    calls << QStringLiteral("Load %1 %2").arg(id, file);
    loaded = loadSucceeds;
    return loaded;
}

// The returned function writes into this object, which must therefore outlive it.
std::function<void(QWidget *, const QString &)> RecordingPrintDialogs::problemBox()
{
    return [this](QWidget *window, const QString &text) {
        windows << window;
        problems << text;
    };
}

std::function<QString(QWidget *, const QString &)> RecordingPrintDialogs::pdfFileDialog()
{
    return [this](QWidget *window, const QString &suggestedFile) {
        windows << window;
        offeredFiles << suggestedFile;
        return answer;
    };
}

} // namespace sothmira::testing
