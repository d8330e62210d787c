// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/processend.h"

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace sothmira {

void endProcess(int status)
{
#if defined(__SANITIZE_ADDRESS__)
    // What the skipped exit handlers would have checked.
    __lsan_do_leak_check();
#endif
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace sothmira
