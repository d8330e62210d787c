// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary lines to the media command parser. Besides not crashing,
// a command must read the same with the blanks of a fixed-length buffer
// after it, as the wrapper sends every buffered command.
#include "media/mcicommand.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromLocal8Bit(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const sothmira::MciParseResult plain = sothmira::parseMciCommand(text);
    const sothmira::MciParseResult padded = sothmira::parseMciCommand(text + QString(128, u' '));
    if (plain.error != padded.error)
        __builtin_trap();
    if (plain.error == sothmira::MciError::None
        && sothmira::describeMciCommand(plain.command) != sothmira::describeMciCommand(padded.command))
        __builtin_trap();
    if (sothmira::mciErrorText(static_cast<std::uint32_t>(plain.error)).size() >= 128)
        __builtin_trap();
    return 0;
}
