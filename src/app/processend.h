// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sothmira {

// Ends the process with `status` once everything of ours has ended (the
// application object included), without running the libraries' static
// destructors.
//
// A library's connection to PulseAudio torn down there without the lock of
// the thread that serves it (Qt 6.4's own audio classes did so) has both
// threads edit libpulse's list of sockets when the server speaks at that
// moment, and libpulse aborts ("io_events_please_scan == 0") after the
// windows have gone. Nothing is left to save by then: the system closes the
// connections and frees the memory.
[[noreturn]] void endProcess(int status);

} // namespace sothmira
