// SPDX-License-Identifier: GPL-3.0-or-later
// A loadable module without the sound module's entry.
extern "C" __attribute__((visibility("default"))) int sothmira_something_else()
{
    return 1;
}
