// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTest>

// The test script's private sound server and printer. A developer's run may
// go without them, and the tests that need them skip; a run that says it
// requires them (the full depth, CI) fails instead, so that a service that
// did not start cannot pass unnoticed.
#define SOTHMIRA_NEEDS_SERVICE(variable, what)                                                                         \
    do {                                                                                                               \
        if (qEnvironmentVariable(variable) != QLatin1String("1")) {                                                    \
            if (qEnvironmentVariable("SOTHMIRA_REQUIRE_SERVICES") == QLatin1String("1"))                               \
                QFAIL("needs " what ", which this run requires (" variable "=1 from the test script)");                \
            QSKIP("needs " what " (" variable "=1 from the test script)");                                             \
        }                                                                                                              \
    } while (false)

#define SOTHMIRA_NEEDS_SOUND_SERVER() SOTHMIRA_NEEDS_SERVICE("SOTHMIRA_TEST_PULSE", "the sound server")
#define SOTHMIRA_NEEDS_PRINTER() SOTHMIRA_NEEDS_SERVICE("SOTHMIRA_TEST_CUPS", "the test printer")
