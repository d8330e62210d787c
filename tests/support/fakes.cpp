// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakes.h"

namespace sothmira::testing {

float ScriptedRandomSource::next()
{
    if (!m_values.empty()) {
        m_last = m_values.front();
        m_values.pop_front();
    }
    return m_last;
}

bool RecordingAgentCharacter::Load(const QString &id, const QString &file)
{
    calls << QStringLiteral("Load %1 %2").arg(id, file);
    loaded = loadSucceeds;
    return loaded;
}

} // namespace sothmira::testing
