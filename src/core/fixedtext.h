// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string_view>

namespace sothmira {

// The program's fixed texts (spreads, positions, headings) are tables of
// ASCII string_views; this is how they become QStrings.
[[nodiscard]] inline QString toQString(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// `count` blanks, as the older layouts space their captions.
[[nodiscard]] inline QString blanks(int count)
{
    return QString(count, u' ');
}

} // namespace sothmira
