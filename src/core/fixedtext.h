// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string_view>

namespace sothmira {

// The program's fixed texts (spreads, positions, headings) are tables of
// ASCII; a person's own spreads hold theirs in UTF-8, of which ASCII is a
// part. This is how both become QStrings.
[[nodiscard]] inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// `count` blanks, as the older layouts space their captions.
[[nodiscard]] inline QString blanks(int count)
{
    return QString(count, u' ');
}

} // namespace sothmira
