// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the pointer file reader: whatever a file says
// about its sizes, the reader must neither read outside it nor crash.
#include "ui/cursorfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto cursor = sothmira::readCursorFile(QByteArrayView(data, static_cast<qsizetype>(size)));
    if (cursor) {
        // A file that reads must be whole: every step shows a frame, every
        // frame has a picture with its hotspot inside it.
        if (cursor->sequence.empty() || cursor->sequence.size() != cursor->jiffies.size())
            __builtin_trap();
        for (int frame : cursor->sequence) {
            if (frame < 0 || static_cast<std::size_t>(frame) >= cursor->frames.size())
                __builtin_trap();
        }
        for (const sothmira::CursorFrame &frame : cursor->frames) {
            const sothmira::CursorImage &picture = frame.pick(sothmira::PointerSize);
            if (picture.image.isNull() || !picture.image.rect().contains(picture.hotspot))
                __builtin_trap();
        }
    }
    return 0;
}
