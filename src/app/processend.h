// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sothmira {

// Ends the process with `status` once everything of ours has ended (the
// application object included), without running the libraries' static
// destructors.
//
// Qt 6.4's connection to PulseAudio is one of those destructors, and it
// disconnects from the server without taking the lock of the thread that
// serves the connection. When the server speaks at that moment (a sound has
// just stopped, a volume changed), both threads edit libpulse's list of
// sockets and libpulse aborts ("io_events_please_scan == 0") after the
// windows have gone. Nothing is left to save by then: the system closes the
// connections and frees the memory.
[[noreturn]] void endProcess(int status);

} // namespace sothmira
