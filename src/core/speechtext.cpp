// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/speechtext.h"

#include <QRegularExpression>

namespace sothmira {
namespace {

// Turns a tagged text into one shown string and a list of single-voice markup runs in one
// left-to-right pass. The parser recognises tags and passes everything else, character by
// character, to a builder that extends the shown text, the markup and the index map together. A
// voice change closes the current run and opens another, so finish() must come last or the final
// run is lost. User characters go through the escaping here, so markup characters typed in a text
// reach the voice as words.
QString reference(QChar c)
{
    switch (c.unicode()) {
    case u'&':
        return QStringLiteral("&amp;");
    case u'<':
        return QStringLiteral("&lt;");
    case u'>':
        return QStringLiteral("&gt;");
    case u'"':
        return QStringLiteral("&quot;");
    case u'\'':
        return QStringLiteral("&apos;");
    default:
        return QString(c);
    }
}

bool startsWord(QChar c)
{
    return c.isLetterOrNumber();
}
bool continuesWord(QChar c)
{
    return c.isLetterOrNumber() || c == u'\'' || c == u'-';
}

// Builds the parts while the text is walked once.
class PartBuilder {
public:
    PartBuilder(SpeechText &out, Language language) : m_out(out), m_language(language) { open(SpeechVoice::Normal); }

    // A tag naming the voice already in use changes nothing: the run continues and a stressed word
    // stays open.
    void switchVoice(SpeechVoice voice)
    {
        if (voice == m_part.voice)
            return;
        close();
        open(voice);
    }

    // The stress waits for the next letter or digit, passing over blanks and punctuation, and it
    // survives a voice switch in between.
    void stressNextWord()
    {
        endWord();
        m_stressPending = true;
    }

    void addCharacter(QChar c)
    {
        // Ends the stress before the new character is written, so a following space or comma falls
        // outside the emphasis. With "don't go", the apostrophe continues the word and the space
        // ends it.
        if (m_inStressedWord && !continuesWord(c))
            endWord();
        if (m_stressPending && startsWord(c)) {
            appendMarkup(QStringLiteral("<emphasis>"));
            m_inStressedWord = true;
            m_stressPending = false;
            m_part.emphasised.append(QString());
        }
        const int shownAt = static_cast<int>(m_out.shown.size());
        const QString escaped = reference(c);
        m_part.markup += escaped;
        // An escaped character needs one entry per markup character: an ampersand opening the text
        // fills markup positions 7 to 11, all mapping to shown index 0.
        for (qsizetype i = 0; i < escaped.size(); ++i)
            m_part.shownIndex.append(shownAt);
        m_out.shown += c;
        if (m_inStressedWord)
            m_part.emphasised.last() += c;
        // Anything but white space counts, so a run of punctuation alone is kept.
        if (!c.isSpace())
            m_hasWords = true;
    }

    void finish() { close(); }

private:
    void open(SpeechVoice voice)
    {
        m_part = SpeechPart{};
        m_part.voice = voice;
        m_part.language = m_language;
        m_part.shownStart = static_cast<int>(m_out.shown.size());
        m_hasWords = false;
        appendMarkup(QStringLiteral("<speak>"));
    }

    void close()
    {
        // The emphasis has to be closed before the enclosing speak element for the markup to nest
        // properly.
        endWord();
        appendMarkup(QStringLiteral("</speak>"));
        m_part.shownEnd = static_cast<int>(m_out.shown.size());
        m_part.text = m_out.shown.mid(m_part.shownStart);
        // A run with nothing to say (a tag alone, blanks) is not sent to the
        // voice at all.
        if (m_hasWords)
            m_out.parts.append(m_part);
    }

    void endWord()
    {
        if (m_inStressedWord) {
            appendMarkup(QStringLiteral("</emphasis>"));
            m_inStressedWord = false;
        }
    }

    // Markup and index map must stay equally long, hence one -1 for each character added.
    void appendMarkup(const QString &markup)
    {
        m_part.markup += markup;
        for (qsizetype i = 0; i < markup.size(); ++i)
            m_part.shownIndex.append(-1);
    }

    SpeechText &m_out;
    Language m_language;
    SpeechPart m_part;
    bool m_stressPending = false;
    bool m_inStressedWord = false;
    bool m_hasWords = false;
};

} // namespace

QString escapeSpeechMarkup(QStringView text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (QChar c : text)
        escaped += reference(c);
    return escaped;
}

SpeechText parseSpeechText(const QString &text, Language language)
{
    static const QRegularExpression characterTag(QStringLiteral(R"re(^\s*chr\s*=\s*"([^"]*)"\s*$)re"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression stressTag(QStringLiteral(R"(^\s*emp\s*$)"),
                                              QRegularExpression::CaseInsensitiveOption);

    SpeechText result;
    PartBuilder builder(result, language);
    const qsizetype length = text.size();
    qsizetype i = 0;
    while (i < length) {
        const QChar c = text.at(i);
        if (c == u'\\') {
            if (i + 1 < length && text.at(i + 1) == u'\\') {
                builder.addCharacter(c);
                i += 2;
                continue;
            }
            const qsizetype close = text.indexOf(u'\\', i + 1);
            if (close > i) {
                const QString tag = text.mid(i + 1, close - i - 1);
                if (stressTag.match(tag).hasMatch()) {
                    builder.stressNextWord();
                    i = close + 1;
                    continue;
                }
                const QRegularExpressionMatch voice = characterTag.match(tag);
                if (voice.hasMatch()) {
                    builder.switchVoice(
                        voice.captured(1).trimmed().compare(QLatin1String("whisper"), Qt::CaseInsensitive) == 0
                            ? SpeechVoice::Whisper
                            : SpeechVoice::Normal);
                    i = close + 1;
                    continue;
                }
            }
        }
        builder.addCharacter(c);
        ++i;
    }
    builder.finish();
    return result;
}

} // namespace sothmira
