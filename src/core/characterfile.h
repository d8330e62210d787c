// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace sothmira {

// One picture of the character: width x height pixels, row by row, each
// 0xAARRGGBB (not premultiplied).
using CharacterFrame = std::vector<std::uint32_t>;

struct CharacterStep {
    int frame = 0;
    int durationMs = 0;
};

struct CharacterAnimation {
    QString name;
    bool loops = false;
    QList<CharacterStep> steps;
};

struct CharacterData {
    QString id;
    int width = 0;
    int height = 0;
    QList<CharacterFrame> frames;
    QList<CharacterAnimation> animations;

    [[nodiscard]] const CharacterAnimation *animation(const QString &name) const;
};

// The animations the character window plays. "Speak" and "Whisper" hold one
// step per mouth shape, in the order of MouthShape.
inline constexpr const char *CharacterAnimationNames[] = {"Idle", "Speak", "Whisper", "Click", "Drag"};
inline constexpr int MouthShapeCount = 5;

// Empty when `data` has every animation the window needs, else the name of
// the first one missing or malformed.
[[nodiscard]] QString missingCharacterAnimation(const CharacterData &data);

enum class ChecksumCheck { Verify, Skip };

// Reads a character file. Rejects anything malformed with nullopt and a
// reason, reading nothing outside `bytes` and allocating no more than the
// bytes can describe.
[[nodiscard]] std::optional<CharacterData> readCharacterFile(QByteArrayView bytes, QString *error = nullptr,
                                                             ChecksumCheck check = ChecksumCheck::Verify);

// The bytes of a character file; `data` must be well formed (the reader
// would accept what this writes).
[[nodiscard]] QByteArray writeCharacterFile(const CharacterData &data);

[[nodiscard]] std::uint32_t characterFileChecksum(QByteArrayView bytes);

// Limits of the format.
namespace characterfile {
inline constexpr int MaxSide = 1024;
inline constexpr int MaxFrames = 1024;
inline constexpr int MaxAnimations = 64;
inline constexpr int MaxSteps = 1024;
inline constexpr int MaxNameLength = 32;
inline constexpr qint64 MaxPixels = 32LL * 1024 * 1024;
inline constexpr int HeaderSize = 22;
} // namespace characterfile

} // namespace sothmira
