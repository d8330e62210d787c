// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mcicommand.h"

#include <QList>
#include <QStringList>

#include <limits>

namespace sothmira {

// Translates media command strings into MciCommand values and back into a readable line, and words
// the errors for people. Parsing runs in stages: the text is cut into tokens, the first token
// picks a row of the verb table, the device name is taken, and the row's function reads the rest
// through a Reader that moves forward over the tokens. The first error ends the work and is
// returned as a value. Nothing here opens or plays a device; a command is only checked for its
// form.
QString mciErrorText(MciError error)
{
    switch (error) {
    case MciError::None:
        return QStringLiteral("The command was carried out.");
    case MciError::MissingCommand:
        return QStringLiteral("The command is empty.");
    case MciError::UnknownCommand:
        return QStringLiteral("The media service does not know this command.");
    case MciError::UnknownKeyword:
        return QStringLiteral("The command holds a word the media service does not understand here.");
    case MciError::MissingDeviceName:
        return QStringLiteral("The command does not name a device.");
    case MciError::MissingParameter:
        return QStringLiteral("A word or value the command needs is missing.");
    case MciError::BadNumber:
        return QStringLiteral("A number in the command is missing or is not a whole number.");
    case MciError::NoClosingQuote:
        return QStringLiteral("A quoted name in the command has no closing quote.");
    case MciError::DuplicateFlags:
        return QStringLiteral("The command gives the same keyword twice.");
    case MciError::BadTimeFormat:
        return QStringLiteral("The device does not know this time format.");
    case MciError::UnknownAlias:
        return QStringLiteral("No device is open under this name.");
    case MciError::DuplicateAlias:
        return QStringLiteral("A device is already open under this name.");
    case MciError::FilenameRequired:
        return QStringLiteral("The open command names no file.");
    case MciError::FileNotFound:
        return QStringLiteral("The file could not be found.");
    case MciError::InvalidFile:
        return QStringLiteral("The file is not sound the device can play.");
    case MciError::DeviceTypeRequired:
        return QStringLiteral("The open command needs a device type for this file.");
    case MciError::UnknownDeviceType:
        return QStringLiteral("The media service does not know this device type.");
    case MciError::DriverNotInstalled:
        return QStringLiteral("The driver entry for this device type in system.ini is missing or wrong.");
    case MciError::NoDeviceForType:
        return QStringLiteral("No device of this type is available.");
    case MciError::OutOfRange:
        return QStringLiteral("A value in the command is out of range for the device.");
    case MciError::UnsupportedFunction:
        return QStringLiteral("The device cannot do what the command asks.");
    case MciError::CannotUseAll:
        return QStringLiteral("This command cannot be sent to all devices.");
    }
    // Reached only for a value that is none of the enumerators above, such as one cast from a
    // number. The numeric overload then words it as unknown.
    return mciErrorText(static_cast<std::uint32_t>(error));
}

QString mciErrorText(std::uint32_t code)
{
    if (code == 0 || (code >= static_cast<std::uint32_t>(MciError::MissingCommand)
                      && code <= static_cast<std::uint32_t>(MciError::CannotUseAll)))
        return mciErrorText(static_cast<MciError>(code));
    return QStringLiteral("Unknown media error %1.").arg(code);
}

namespace {

// One word or quoted name of a command, with its place in the original text. For open "a b" the
// second token has the text a b without quotes, begin 5 and end 10.
struct Token {
    QString text;
    // Kept because the quotes are gone from text: a quoted word is a name and does not count as a
    // keyword or verb, even if it reads like one.
    bool quoted = false;
    qsizetype begin = 0;
    // One past the last character, the closing quote included.
    qsizetype end = 0;
};

// A null character separates words just as a blank does.
bool isBlank(QChar c)
{
    return c.isSpace() || c.isNull();
}

// Cuts the text at blanks, and at quotes where a token begins. A quote in the middle of a word is
// an ordinary character, so a"b is one token, while "a"b gives two. After an error the list may
// hold the tokens found so far, and the caller must not use them.
MciError tokenize(const QString &text, QList<Token> &tokens)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (isBlank(text[i])) {
            ++i;
            continue;
        }
        Token token;
        token.begin = i;
        if (text[i] == u'"') {
            const qsizetype close = text.indexOf(u'"', i + 1);
            if (close < 0)
                return MciError::NoClosingQuote;
            // Two quotes with nothing between them give an empty token that is still marked as
            // quoted, so an empty name is kept apart from no name.
            token.text = text.mid(i + 1, close - i - 1);
            token.quoted = true;
            i = close + 1;
        } else {
            while (i < n && !isBlank(text[i]))
                ++i;
            token.text = text.mid(token.begin, i - token.begin);
        }
        token.end = i;
        tokens.append(token);
    }
    return MciError::None;
}

// Reads an optional sign and then ASCII digits only. An empty text, a sign by itself, a decimal
// point or a value that would not fit gives nullopt, so callers do not get a partly read number.
std::optional<std::int64_t> toNumber(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Tested before multiplying, since signed overflow is undefined. It leaves room for a last
        // digit of 9 whatever the digit is, so the largest number accepted is 9223372036854775799,
        // a few below the limit of the type.
        if (value > (std::numeric_limits<std::int64_t>::max() - 9) / 10)
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    // Negating cannot overflow, because value is at most the positive limit.
    return negative ? -value : value;
}

// Walks the tokens of one command, keyword by keyword.
class Reader {
public:
    // Starts at the first token, the verb. It takes over the list of tokens but only refers to the
    // text.
    Reader(const QString &text, QList<Token> tokens) : m_text(text), m_tokens(std::move(tokens)) {}

    [[nodiscard]] bool atEnd() const { return m_pos >= m_tokens.size(); }
    // Must not be called at the end; peekIs() makes that check itself.
    [[nodiscard]] const Token &peek() const { return m_tokens[m_pos]; }
    // False at the end of the command and for a quoted token, so callers can ask without testing
    // either. Case does not matter.
    [[nodiscard]] bool peekIs(const char *word) const
    {
        return !atEnd() && !peek().quoted && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    // Moves on by one token; the caller must have checked atEnd(). The list does not change while
    // parsing goes on, so the returned reference stays good after further calls.
    const Token &take() { return m_tokens[m_pos++]; }
    [[nodiscard]] qsizetype pos() const { return m_pos; }
    // Returns the original text from token first through token last, both included. The blanks
    // between them come along unchanged, which joining the token texts would not achieve.
    [[nodiscard]] QString raw(qsizetype first, qsizetype last) const
    {
        return m_text.mid(m_tokens[first].begin, m_tokens[last].end - m_tokens[first].begin);
    }

    // The token is used up even when it is no number, which does no harm because callers stop at
    // the first error. out is written on success only.
    MciError takeNumber(std::int64_t &out)
    {
        if (atEnd())
            return MciError::MissingParameter;
        const auto number = toNumber(take().text);
        if (!number)
            return MciError::BadNumber;
        out = *number;
        return MciError::None;
    }

    // For values that may be given once. A filled out means the keyword came before, so "from 1
    // from 2" ends with DuplicateFlags at the second "from". After a failed read out stays empty.
    MciError takeNumber(std::optional<std::int64_t> &out)
    {
        if (out)
            return MciError::DuplicateFlags;
        std::int64_t value = 0;
        const MciError error = takeNumber(value);
        if (error == MciError::None)
            out = value;
        return error;
    }

    // Takes whatever comes next, quoted or not, even a word that is a keyword elsewhere: in "type
    // alias" the type is "alias".
    MciError takeWord(QString &out)
    {
        if (atEnd())
            return MciError::MissingParameter;
        out = take().text;
        return MciError::None;
    }

private:
    // A reference and not a copy, so the string has to outlive the reader.
    const QString &m_text;
    QList<Token> m_tokens;
    qsizetype m_pos = 0;
};

bool isOpenKeyword(const Token &token)
{
    if (token.quoted)
        return false;
    static const QStringList words = {QStringLiteral("type"),   QStringLiteral("alias"),
                                      QStringLiteral("parent"), QStringLiteral("style"),
                                      QStringLiteral("shareable"), QStringLiteral("notify"),
                                      QStringLiteral("wait")};
    return words.contains(token.text, Qt::CaseInsensitive);
}

// The flags every command may carry: "notify" asks for a message this
// service never sends, so it is accepted and dropped; "wait" would stall
// the window until the music ends, so it is refused.
MciError takeCommonFlag(Reader &reader, bool &handled)
{
    handled = true;
    if (reader.peekIs("notify")) {
        reader.take();
        return MciError::None;
    }
    if (reader.peekIs("wait")) {
        reader.take();
        return MciError::UnsupportedFunction;
    }
    handled = false;
    return MciError::None;
}

MciError parseOpen(Reader &reader, MciCommand &command)
{
    if (!reader.atEnd() && reader.peek().quoted) {
        command.element = reader.take().text;
    } else {
        // An unquoted name runs up to the first keyword, so a path with
        // blanks in it still reaches the device whole.
        const qsizetype first = reader.pos();
        while (!reader.atEnd() && !isOpenKeyword(reader.peek()))
            reader.take();
        if (reader.pos() > first)
            command.element = reader.raw(first, reader.pos() - 1);
    }
    bool haveType = false;
    bool haveAlias = false;
    while (!reader.atEnd()) {
        bool handled = false;
        if (const MciError error = takeCommonFlag(reader, handled); handled) {
            if (error != MciError::None)
                return error;
            continue;
        }
        const Token &keyword = reader.take();
        const QString word = keyword.text.toLower();
        MciError error = MciError::None;
        if (keyword.quoted) {
            return MciError::UnknownKeyword;
        } else if (word == u"type") {
            if (std::exchange(haveType, true))
                return MciError::DuplicateFlags;
            error = reader.takeWord(command.deviceType);
        } else if (word == u"alias") {
            if (std::exchange(haveAlias, true))
                return MciError::DuplicateFlags;
            error = reader.takeWord(command.device);
        } else if (word == u"parent") {
            error = reader.takeNumber(command.parent);
        } else if (word == u"style") {
            error = reader.takeNumber(command.style);
        } else if (word == u"shareable") {
            command.shareable = true;
        } else {
            return MciError::UnknownKeyword;
        }
        if (error != MciError::None)
            return error;
    }
    if (command.element.isEmpty())
        return MciError::FilenameRequired;
    if (!haveAlias)
        command.device = command.element;
    return MciError::None;
}

MciError parseChannel(Reader &reader, MciChannel &channel)
{
    if (reader.peekIs("left")) {
        reader.take();
        channel = MciChannel::Left;
    } else if (reader.peekIs("right")) {
        reader.take();
        channel = MciChannel::Right;
    }
    return MciError::None;
}

MciError parsePlay(Reader &reader, MciCommand &command)
{
    while (!reader.atEnd()) {
        bool handled = false;
        if (const MciError error = takeCommonFlag(reader, handled); handled) {
            if (error != MciError::None)
                return error;
            continue;
        }
        MciError error = MciError::None;
        if (reader.peekIs("from")) {
            reader.take();
            error = reader.takeNumber(command.from);
        } else if (reader.peekIs("to")) {
            reader.take();
            error = reader.takeNumber(command.to);
        } else {
            return MciError::UnknownKeyword;
        }
        if (error != MciError::None)
            return error;
    }
    return MciError::None;
}

MciError parseSeek(Reader &reader, MciCommand &command)
{
    bool haveTarget = false;
    while (!reader.atEnd()) {
        bool handled = false;
        if (const MciError error = takeCommonFlag(reader, handled); handled) {
            if (error != MciError::None)
                return error;
            continue;
        }
        if (!reader.peekIs("to"))
            return MciError::UnknownKeyword;
        reader.take();
        if (std::exchange(haveTarget, true))
            return MciError::DuplicateFlags;
        if (reader.peekIs("start")) {
            reader.take();
            command.seekTarget = MciSeekTarget::Start;
        } else if (reader.peekIs("end")) {
            reader.take();
            command.seekTarget = MciSeekTarget::End;
        } else {
            std::optional<std::int64_t> to;
            if (const MciError error = reader.takeNumber(to); error != MciError::None)
                return error;
            command.to = to;
        }
    }
    return haveTarget ? MciError::None : MciError::MissingParameter;
}

MciError parseTimeFormat(Reader &reader, MciTimeFormat &format)
{
    if (!reader.peekIs("format"))
        return reader.atEnd() ? MciError::MissingParameter : MciError::UnknownKeyword;
    reader.take();
    QString word;
    if (const MciError error = reader.takeWord(word); error != MciError::None)
        return error;
    word = word.toLower();
    if (word == u"frames")
        format = MciTimeFormat::Frames;
    else if (word == u"milliseconds" || word == u"ms")
        format = MciTimeFormat::Milliseconds;
    else
        return MciError::BadTimeFormat;
    return MciError::None;
}

MciError parseStatus(Reader &reader, MciCommand &command)
{
    parseChannel(reader, command.channel);
    QString word;
    if (const MciError error = reader.takeWord(word); error != MciError::None)
        return error;
    word = word.toLower();
    if (command.channel != MciChannel::Both && word != u"volume")
        return MciError::UnknownKeyword;
    if (word == u"position") {
        command.item = MciStatusItem::Position;
    } else if (word == u"length") {
        command.item = MciStatusItem::Length;
    } else if (word == u"mode") {
        command.item = MciStatusItem::Mode;
    } else if (word == u"speed") {
        command.item = MciStatusItem::Speed;
    } else if (word == u"volume") {
        command.item = MciStatusItem::Volume;
    } else if (word == u"time") {
        if (!reader.peekIs("format"))
            return reader.atEnd() ? MciError::MissingParameter : MciError::UnknownKeyword;
        reader.take();
        command.item = MciStatusItem::TimeFormat;
    } else {
        return MciError::UnknownKeyword;
    }
    return MciError::None;
}

MciError parseSet(Reader &reader, MciCommand &command)
{
    QString word;
    if (const MciError error = reader.takeWord(word); error != MciError::None)
        return error;
    word = word.toLower();
    if (word == u"time") {
        command.setting = MciSetting::TimeFormat;
        return parseTimeFormat(reader, command.timeFormat);
    }
    if (word == u"speed") {
        command.setting = MciSetting::Speed;
        return reader.takeNumber(command.value);
    }
    if (word == u"audio") {
        command.setting = MciSetting::Audio;
        if (reader.peekIs("all"))
            reader.take();
        else
            parseChannel(reader, command.channel);
        if (reader.peekIs("on") || reader.peekIs("off")) {
            command.on = reader.take().text.compare(u"on", Qt::CaseInsensitive) == 0;
            return MciError::None;
        }
        return reader.atEnd() ? MciError::MissingParameter : MciError::UnknownKeyword;
    }
    return MciError::UnknownKeyword;
}

MciError parseSetAudio(Reader &reader, MciCommand &command)
{
    parseChannel(reader, command.channel);
    if (!reader.peekIs("volume"))
        return reader.atEnd() ? MciError::MissingParameter : MciError::UnknownKeyword;
    reader.take();
    if (!reader.peekIs("to"))
        return reader.atEnd() ? MciError::MissingParameter : MciError::UnknownKeyword;
    reader.take();
    return reader.takeNumber(command.value);
}

MciError parsePut(Reader &reader, MciCommand &command)
{
    if (!reader.peekIs("window"))
        return reader.atEnd() ? MciError::MissingParameter : MciError::UnknownKeyword;
    reader.take();
    if (!reader.peekIs("at"))
        return reader.atEnd() ? MciError::MissingParameter : MciError::UnknownKeyword;
    reader.take();
    for (std::int64_t &value : command.rect) {
        if (const MciError error = reader.takeNumber(value); error != MciError::None)
            return error;
    }
    return MciError::None;
}

MciError parseWhere(Reader &reader)
{
    if (!reader.peekIs("destination"))
        return reader.atEnd() ? MciError::MissingParameter : MciError::UnknownKeyword;
    reader.take();
    return MciError::None;
}

MciError parseSimple(Reader &reader)
{
    while (!reader.atEnd()) {
        bool handled = false;
        const MciError error = takeCommonFlag(reader, handled);
        if (!handled)
            return MciError::UnknownKeyword;
        if (error != MciError::None)
            return error;
    }
    return MciError::None;
}

std::optional<MciVerb> verbOf(const QString &word)
{
    static const std::array<std::pair<const char16_t *, MciVerb>, 12> verbs{{
        {u"open", MciVerb::Open},
        {u"close", MciVerb::Close},
        {u"play", MciVerb::Play},
        {u"stop", MciVerb::Stop},
        {u"pause", MciVerb::Pause},
        {u"resume", MciVerb::Resume},
        {u"seek", MciVerb::Seek},
        {u"status", MciVerb::Status},
        {u"set", MciVerb::Set},
        {u"setaudio", MciVerb::SetAudio},
        {u"put", MciVerb::Put},
        {u"where", MciVerb::Where},
    }};
    for (const auto &[name, verb] : verbs) {
        if (word.compare(QStringView(name), Qt::CaseInsensitive) == 0)
            return verb;
    }
    return std::nullopt;
}

bool allowsAll(MciVerb verb)
{
    return verb == MciVerb::Close || verb == MciVerb::Stop || verb == MciVerb::Pause
        || verb == MciVerb::Resume;
}

} // namespace

MciParseResult parseMciCommand(const QString &text)
{
    MciParseResult result;
    QList<Token> tokens;
    if (const MciError error = tokenize(text, tokens); error != MciError::None) {
        result.error = error;
        return result;
    }
    if (tokens.isEmpty()) {
        result.error = MciError::MissingCommand;
        return result;
    }
    const auto verb = tokens.front().quoted ? std::nullopt : verbOf(tokens.front().text);
    if (!verb) {
        result.error = MciError::UnknownCommand;
        return result;
    }
    MciCommand &command = result.command;
    command.verb = *verb;
    Reader reader(text, tokens);
    reader.take();

    if (command.verb == MciVerb::Open) {
        result.error = parseOpen(reader, command);
        return result;
    }

    if (reader.atEnd()) {
        result.error = MciError::MissingDeviceName;
        return result;
    }
    const Token &name = reader.take();
    command.device = name.text;
    command.all = !name.quoted && name.text.compare(u"all", Qt::CaseInsensitive) == 0;
    if (command.all && !allowsAll(command.verb)) {
        result.error = MciError::CannotUseAll;
        return result;
    }

    MciError error = MciError::None;
    switch (command.verb) {
    case MciVerb::Open:
        break;
    case MciVerb::Close:
    case MciVerb::Stop:
    case MciVerb::Pause:
    case MciVerb::Resume:
        error = parseSimple(reader);
        break;
    case MciVerb::Play:
        error = parsePlay(reader, command);
        break;
    case MciVerb::Seek:
        error = parseSeek(reader, command);
        break;
    case MciVerb::Status:
        error = parseStatus(reader, command);
        break;
    case MciVerb::Set:
        error = parseSet(reader, command);
        break;
    case MciVerb::SetAudio:
        error = parseSetAudio(reader, command);
        break;
    case MciVerb::Put:
        error = parsePut(reader, command);
        break;
    case MciVerb::Where:
        error = parseWhere(reader);
        break;
    }
    if (error == MciError::None && command.verb != MciVerb::Play && command.verb != MciVerb::Seek)
        error = parseSimple(reader);
    result.error = error;
    return result;
}

namespace {

QString channelPrefix(MciChannel channel)
{
    switch (channel) {
    case MciChannel::Left:
        return QStringLiteral("left ");
    case MciChannel::Right:
        return QStringLiteral("right ");
    case MciChannel::Both:
        break;
    }
    return {};
}

} // namespace

QString describeMciCommand(const MciCommand &command)
{
    const QString device = command.all ? QStringLiteral("all") : QStringLiteral("[%1]").arg(command.device);
    const auto number = [](std::int64_t value) { return QString::number(value); };
    switch (command.verb) {
    case MciVerb::Open: {
        QString text = QStringLiteral("open [%1] type [%2] alias [%3]")
                           .arg(command.element, command.deviceType, command.device);
        if (command.parent)
            text += QStringLiteral(" parent ") + number(*command.parent);
        if (command.style)
            text += QStringLiteral(" style ") + number(*command.style);
        if (command.shareable)
            text += QStringLiteral(" shareable");
        return text;
    }
    case MciVerb::Close:
        return QStringLiteral("close ") + device;
    case MciVerb::Stop:
        return QStringLiteral("stop ") + device;
    case MciVerb::Pause:
        return QStringLiteral("pause ") + device;
    case MciVerb::Resume:
        return QStringLiteral("resume ") + device;
    case MciVerb::Play: {
        QString text = QStringLiteral("play ") + device;
        if (command.from)
            text += QStringLiteral(" from ") + number(*command.from);
        if (command.to)
            text += QStringLiteral(" to ") + number(*command.to);
        return text;
    }
    case MciVerb::Seek:
        switch (command.seekTarget) {
        case MciSeekTarget::Start:
            return QStringLiteral("seek %1 to start").arg(device);
        case MciSeekTarget::End:
            return QStringLiteral("seek %1 to end").arg(device);
        case MciSeekTarget::Position:
            break;
        }
        return QStringLiteral("seek %1 to %2").arg(device, number(command.to.value_or(0)));
    case MciVerb::Status: {
        static const std::array<const char *, 6> items{"position", "length", "mode", "speed", "volume",
                                                       "time format"};
        return QStringLiteral("status %1 %2%3")
            .arg(device, channelPrefix(command.channel),
                 QLatin1String(items[static_cast<std::size_t>(command.item)]));
    }
    case MciVerb::Set:
        switch (command.setting) {
        case MciSetting::TimeFormat:
            return QStringLiteral("set %1 time format %2")
                .arg(device, command.timeFormat == MciTimeFormat::Frames ? QStringLiteral("frames")
                                                                         : QStringLiteral("milliseconds"));
        case MciSetting::Speed:
            return QStringLiteral("set %1 speed %2").arg(device, number(command.value));
        case MciSetting::Audio:
            return QStringLiteral("set %1 audio %2%3")
                .arg(device, channelPrefix(command.channel),
                     command.on ? QStringLiteral("on") : QStringLiteral("off"));
        }
        break;
    case MciVerb::SetAudio:
        return QStringLiteral("setaudio %1 %2volume %3")
            .arg(device, channelPrefix(command.channel), number(command.value));
    case MciVerb::Put:
        return QStringLiteral("put %1 window %2 %3 %4 %5")
            .arg(device, number(command.rect[0]), number(command.rect[1]), number(command.rect[2]),
                 number(command.rect[3]));
    case MciVerb::Where:
        return QStringLiteral("where %1 destination").arg(device);
    }
    return {};
}

} // namespace sothmira
