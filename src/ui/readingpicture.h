// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/reading.h"

#include <QImage>

namespace sothmira {

// The width of the picture readingPicture() makes.
inline constexpr int ReadingPictureWidth = 1200;

// The laid table as a picture to share: every shown position at its place on
// the table with its card (upside down when reversed), its ordinal and the
// card's name, and the reading's date and question written above. The card
// pictures are read by plain name from the working directory; a card whose
// picture cannot be read is drawn as a card-shaped frame with its name.
[[nodiscard]] QImage readingPicture(const Reading &reading);

} // namespace sothmira
