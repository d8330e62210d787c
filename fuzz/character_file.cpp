// SPDX-License-Identifier: GPL-3.0-or-later
// The character reader on arbitrary bytes. Most damaged files fail the
// checksum at once, so the structure is also read with the checksum check
// skipped, which lets the fuzzer reach the frame and animation parsing.
#include "core/characterfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    (void)sothmira::readCharacterFile(bytes);
    const auto parsed = sothmira::readCharacterFile(bytes, nullptr, sothmira::ChecksumCheck::Skip);
    if (parsed) {
        // What the reader accepts must survive a round trip unchanged.
        const QByteArray again = sothmira::writeCharacterFile(*parsed);
        const auto reread = sothmira::readCharacterFile(again);
        if (!reread || reread->frames != parsed->frames || reread->animations.size() != parsed->animations.size())
            __builtin_trap();
        (void)sothmira::missingCharacterAnimation(*parsed);
    }
    return 0;
}
