// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "media/mciprofile.h"
#include "media/mciservice.h"
#include "media/mediacommands.h"
#include "mediaprobes.h"
#include "sound/mp3device.h"

#include <QTemporaryDir>
#include <QTest>

namespace sothmira::testing {

// The one-second tone the build encodes for these tests: 44100 frames.
inline QString toneFixture()
{
    return QStringLiteral(SOTHMIRA_MEDIA_FIXTURE);
}
// A replay must be heard within 150 ms of the end.
inline constexpr double MaxRestartGapMs = 150.0;

// The media service as the program builds it, over a profile of its own
// whose driver entries are already right.
struct MediaStack {
    explicit MediaStack(MusicOutput output)
        : profile(config.path()), devices(output), service(devices, profile), media(service, profile)
    {
        media.EnsureMciDrivers();
    }

    QTemporaryDir config;
    MciProfile profile;
    SystemMediaDevices devices;
    MciCommandService service;
    MediaCommands media;
};

} // namespace sothmira::testing
