// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/language.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace sothmira {

enum class SpeechVoice { Normal, Whisper };

// One run of a text in one voice, as markup for the synthesiser.
struct SpeechPart {
    SpeechVoice voice = SpeechVoice::Normal;
    // The language the words are in: the synthesiser speaks them with that
    // language's voice.
    Language language = Language::English;
    // SSML: the text with & < > and quotes escaped, stressed words wrapped
    // in <emphasis>, the whole inside <speak>.
    QString markup;
    // For every UTF-16 unit of `markup`, the index in the shown text it
    // stands for, or -1 for the markup's own characters. The synthesiser
    // reports words by markup position; this takes them back to the
    // balloon's text.
    QList<int> shownIndex;
    // The part of the shown text this run covers, and that text.
    int shownStart = 0;
    int shownEnd = 0;
    QString text;
    QStringList emphasised;
};

// A text as the character's callers write it, with the speech tags taken
// out: what the balloon shows and what the voice says, run by run.
struct SpeechText {
    QString shown;
    QList<SpeechPart> parts;
};

// Turns a text with speech tags into shown text and speech markup.
// Honoured: \Chr="Whisper"\ (and \Chr="Normal"\) switches the voice for the
// rest of the text, \emp\ stresses the next word, \\ is a backslash. Tags
// are never shown or spoken. Everything else, markup characters included,
// is read as words, in `language`.
[[nodiscard]] SpeechText parseSpeechText(const QString &text, Language language = Language::English);

// & < > " ' as character references, so the synthesiser reads user text as
// words and never as markup.
[[nodiscard]] QString escapeSpeechMarkup(QStringView text);

} // namespace sothmira
