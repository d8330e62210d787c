// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sothmira {

// Where a user would report a problem or send an idea. Sothmira has no
// public home page and no issue tracker yet, so this says so plainly rather
// than pointing anywhere. The information windows, the metainfo of the
// package and `sothmira --version` all carry this same sentence; when the
// project gets a real address, it replaces the sentence in all of them.
inline constexpr char ProjectPlace[] = "Sothmira has no public home page or issue tracker yet.";

} // namespace sothmira
