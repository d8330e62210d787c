// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/mcicommand.h"

#include <QList>
#include <QStringList>

#include <limits>

namespace sothmira {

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
    return mciErrorText(static_cast<std::uint32_t>(error));
}

QString mciErrorText(std::uint32_t code)
{
    if (code == 0
        || (code >= static_cast<std::uint32_t>(MciError::MissingCommand)
            && code <= static_cast<std::uint32_t>(MciError::CannotUseAll)))
        return mciErrorText(static_cast<MciError>(code));
    return QStringLiteral("Unknown media error %1.").arg(code);
}

namespace {

struct Token {
    QString text;
    bool quoted = false;
    qsizetype begin = 0;
    qsizetype end = 0;
};

bool isBlank(QChar c)
{
    return c.isSpace() || c.isNull();
}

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
        if (value > (std::numeric_limits<std::int64_t>::max() - 9) / 10)
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return negative ? -value : value;
}

// Walks the tokens of one command, keyword by keyword.
class Reader {
public:
    Reader(const QString &text, QList<Token> tokens) : m_text(text), m_tokens(std::move(tokens)) {}

    [[nodiscard]] bool atEnd() const { return m_pos >= m_tokens.size(); }
    [[nodiscard]] const Token &peek() const { return m_tokens[m_pos]; }
    [[nodiscard]] bool peekIs(const char *word) const
    {
        return !atEnd() && !peek().quoted && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    const Token &take() { return m_tokens[m_pos++]; }
    [[nodiscard]] qsizetype pos() const { return m_pos; }
    [[nodiscard]] QString raw(qsizetype first, qsizetype last) const
    {
        return m_text.mid(m_tokens[first].begin, m_tokens[last].end - m_tokens[first].begin);
    }

    // Takes `word` when it comes next.
    bool accept(const char *word)
    {
        if (!peekIs(word))
            return false;
        take();
        return true;
    }

    // Takes `word`, which must come next.
    MciError expect(const char *word)
    {
        if (accept(word))
            return MciError::None;
        return atEnd() ? MciError::MissingParameter : MciError::UnknownKeyword;
    }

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

    MciError takeWord(QString &out)
    {
        if (atEnd())
            return MciError::MissingParameter;
        out = take().text;
        return MciError::None;
    }

private:
    const QString &m_text;
    QList<Token> m_tokens;
    qsizetype m_pos = 0;
};

bool isOpenKeyword(const Token &token)
{
    if (token.quoted)
        return false;
    static const QStringList words = {QStringLiteral("type"),  QStringLiteral("alias"),     QStringLiteral("parent"),
                                      QStringLiteral("style"), QStringLiteral("shareable"), QStringLiteral("notify"),
                                      QStringLiteral("wait")};
    return words.contains(token.text, Qt::CaseInsensitive);
}

// Reads the keywords up to the end of the command, one at a time with
// `keyword`, which gives back the first error. Between them stand the flags
// every command may carry: "notify" asks for a message this service never
// sends, so it is accepted and dropped; "wait" would stall the window until
// the music ends, so it is refused.
template <typename KeywordReader>
MciError readKeywords(Reader &reader, KeywordReader &&keyword)
{
    while (!reader.atEnd()) {
        if (reader.accept("notify"))
            continue;
        if (reader.accept("wait"))
            return MciError::UnsupportedFunction;
        if (const MciError error = keyword(); error != MciError::None)
            return error;
    }
    return MciError::None;
}

// What is left of a command that has no more keywords of its own.
MciError parseRest(Reader &reader)
{
    return readKeywords(reader, [] { return MciError::UnknownKeyword; });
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
    const MciError error = readKeywords(reader, [&] {
        const Token &keyword = reader.take();
        const QString word = keyword.text.toLower();
        if (keyword.quoted)
            return MciError::UnknownKeyword;
        if (word == u"type") {
            if (std::exchange(haveType, true))
                return MciError::DuplicateFlags;
            return reader.takeWord(command.deviceType);
        }
        if (word == u"alias") {
            if (std::exchange(haveAlias, true))
                return MciError::DuplicateFlags;
            return reader.takeWord(command.device);
        }
        if (word == u"parent")
            return reader.takeNumber(command.parent);
        if (word == u"style")
            return reader.takeNumber(command.style);
        if (word == u"shareable") {
            command.shareable = true;
            return MciError::None;
        }
        return MciError::UnknownKeyword;
    });
    if (error != MciError::None)
        return error;
    if (command.element.isEmpty())
        return MciError::FilenameRequired;
    if (!haveAlias)
        command.device = command.element;
    return MciError::None;
}

void parseChannel(Reader &reader, MciChannel &channel)
{
    if (reader.accept("left"))
        channel = MciChannel::Left;
    else if (reader.accept("right"))
        channel = MciChannel::Right;
}

MciError parsePlay(Reader &reader, MciCommand &command)
{
    return readKeywords(reader, [&] {
        if (reader.accept("from"))
            return reader.takeNumber(command.from);
        if (reader.accept("to"))
            return reader.takeNumber(command.to);
        return MciError::UnknownKeyword;
    });
}

MciError parseSeek(Reader &reader, MciCommand &command)
{
    bool haveTarget = false;
    const MciError error = readKeywords(reader, [&] {
        if (!reader.accept("to"))
            return MciError::UnknownKeyword;
        if (std::exchange(haveTarget, true))
            return MciError::DuplicateFlags;
        if (reader.accept("start")) {
            command.seekTarget = MciSeekTarget::Start;
        } else if (reader.accept("end")) {
            command.seekTarget = MciSeekTarget::End;
        } else {
            std::optional<std::int64_t> to;
            if (const MciError numberError = reader.takeNumber(to); numberError != MciError::None)
                return numberError;
            command.to = to;
        }
        return MciError::None;
    });
    if (error != MciError::None)
        return error;
    return haveTarget ? MciError::None : MciError::MissingParameter;
}

MciError parseTimeFormat(Reader &reader, MciTimeFormat &format)
{
    if (const MciError error = reader.expect("format"); error != MciError::None)
        return error;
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
        if (const MciError error = reader.expect("format"); error != MciError::None)
            return error;
        command.item = MciStatusItem::TimeFormat;
    } else {
        return MciError::UnknownKeyword;
    }
    return parseRest(reader);
}

MciError parseSet(Reader &reader, MciCommand &command)
{
    QString word;
    if (const MciError error = reader.takeWord(word); error != MciError::None)
        return error;
    word = word.toLower();
    MciError error = MciError::UnknownKeyword;
    if (word == u"time") {
        command.setting = MciSetting::TimeFormat;
        error = parseTimeFormat(reader, command.timeFormat);
    } else if (word == u"speed") {
        command.setting = MciSetting::Speed;
        error = reader.takeNumber(command.value);
    } else if (word == u"audio") {
        command.setting = MciSetting::Audio;
        if (!reader.accept("all"))
            parseChannel(reader, command.channel);
        if (reader.peekIs("on") || reader.peekIs("off")) {
            command.on = reader.take().text.compare(u"on", Qt::CaseInsensitive) == 0;
            error = MciError::None;
        } else {
            error = reader.atEnd() ? MciError::MissingParameter : MciError::UnknownKeyword;
        }
    }
    return error != MciError::None ? error : parseRest(reader);
}

MciError parseSetAudio(Reader &reader, MciCommand &command)
{
    parseChannel(reader, command.channel);
    for (const char *word : {"volume", "to"}) {
        if (const MciError error = reader.expect(word); error != MciError::None)
            return error;
    }
    if (const MciError error = reader.takeNumber(command.value); error != MciError::None)
        return error;
    return parseRest(reader);
}

MciError parsePut(Reader &reader, MciCommand &command)
{
    for (const char *word : {"window", "at"}) {
        if (const MciError error = reader.expect(word); error != MciError::None)
            return error;
    }
    for (std::int64_t &value : command.rect) {
        if (const MciError error = reader.takeNumber(value); error != MciError::None)
            return error;
    }
    return parseRest(reader);
}

MciError parseWhere(Reader &reader, MciCommand &)
{
    if (const MciError error = reader.expect("destination"); error != MciError::None)
        return error;
    return parseRest(reader);
}

MciError parseSimple(Reader &reader, MciCommand &)
{
    return parseRest(reader);
}

// Each verb: its word, whether it may go to "all" devices, and what reads
// the rest of the command after the device name (for open, after the verb).
struct VerbRow {
    const char16_t *word;
    MciVerb verb;
    bool allowsAll;
    MciError (*parse)(Reader &, MciCommand &);
};

const std::array<VerbRow, 12> &verbTable()
{
    static const std::array<VerbRow, 12> verbs{{
        {u"open", MciVerb::Open, false, parseOpen},
        {u"close", MciVerb::Close, true, parseSimple},
        {u"play", MciVerb::Play, false, parsePlay},
        {u"stop", MciVerb::Stop, true, parseSimple},
        {u"pause", MciVerb::Pause, true, parseSimple},
        {u"resume", MciVerb::Resume, true, parseSimple},
        {u"seek", MciVerb::Seek, false, parseSeek},
        {u"status", MciVerb::Status, false, parseStatus},
        {u"set", MciVerb::Set, false, parseSet},
        {u"setaudio", MciVerb::SetAudio, false, parseSetAudio},
        {u"put", MciVerb::Put, false, parsePut},
        {u"where", MciVerb::Where, false, parseWhere},
    }};
    return verbs;
}

const VerbRow *verbOf(const Token &token)
{
    if (token.quoted)
        return nullptr;
    for (const VerbRow &row : verbTable()) {
        if (token.text.compare(QStringView(row.word), Qt::CaseInsensitive) == 0)
            return &row;
    }
    return nullptr;
}

const VerbRow &rowOf(MciVerb verb)
{
    for (const VerbRow &row : verbTable()) {
        if (row.verb == verb)
            return row;
    }
    return verbTable().front();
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
    const VerbRow *verb = verbOf(tokens.front());
    if (!verb) {
        result.error = MciError::UnknownCommand;
        return result;
    }
    MciCommand &command = result.command;
    command.verb = verb->verb;
    Reader reader(text, tokens);
    reader.take();

    if (command.verb != MciVerb::Open) {
        if (reader.atEnd()) {
            result.error = MciError::MissingDeviceName;
            return result;
        }
        const Token &name = reader.take();
        command.device = name.text;
        command.all = !name.quoted && name.text.compare(u"all", Qt::CaseInsensitive) == 0;
        if (command.all && !verb->allowsAll) {
            result.error = MciError::CannotUseAll;
            return result;
        }
    }
    result.error = verb->parse(reader, command);
    return result;
}

namespace {

// In MciChannel order.
QString channelPrefix(MciChannel channel)
{
    static constexpr std::array<const char *, 3> prefixes{"", "left ", "right "};
    return QLatin1String(prefixes[static_cast<std::size_t>(channel)]);
}

QString numberText(std::int64_t value)
{
    return QString::number(value);
}

// Each verb of describeMciCommand() that takes more than a line; `device`
// is the device as the description names it.
QString describeOpen(const MciCommand &command)
{
    QString text =
        QStringLiteral("open [%1] type [%2] alias [%3]").arg(command.element, command.deviceType, command.device);
    if (command.parent)
        text += QStringLiteral(" parent ") + numberText(*command.parent);
    if (command.style)
        text += QStringLiteral(" style ") + numberText(*command.style);
    if (command.shareable)
        text += QStringLiteral(" shareable");
    return text;
}

QString describePlay(const MciCommand &command, const QString &device)
{
    QString text = QStringLiteral("play ") + device;
    if (command.from)
        text += QStringLiteral(" from ") + numberText(*command.from);
    if (command.to)
        text += QStringLiteral(" to ") + numberText(*command.to);
    return text;
}

QString describeSeek(const MciCommand &command, const QString &device)
{
    switch (command.seekTarget) {
    case MciSeekTarget::Start:
        return QStringLiteral("seek %1 to start").arg(device);
    case MciSeekTarget::End:
        return QStringLiteral("seek %1 to end").arg(device);
    case MciSeekTarget::Position:
        break;
    }
    return QStringLiteral("seek %1 to %2").arg(device, numberText(command.to.value_or(0)));
}

QString describeStatus(const MciCommand &command, const QString &device)
{
    static const std::array<const char *, 6> items{"position", "length", "mode", "speed", "volume", "time format"};
    return QStringLiteral("status %1 %2%3")
        .arg(device, channelPrefix(command.channel), QLatin1String(items[static_cast<std::size_t>(command.item)]));
}

QString describeSet(const MciCommand &command, const QString &device)
{
    switch (command.setting) {
    case MciSetting::TimeFormat:
        return QStringLiteral("set %1 time format %2")
            .arg(device, command.timeFormat == MciTimeFormat::Frames ? QStringLiteral("frames")
                                                                     : QStringLiteral("milliseconds"));
    case MciSetting::Speed:
        return QStringLiteral("set %1 speed %2").arg(device, numberText(command.value));
    case MciSetting::Audio:
        return QStringLiteral("set %1 audio %2%3")
            .arg(device, channelPrefix(command.channel), command.on ? QStringLiteral("on") : QStringLiteral("off"));
    }
    return {};
}

} // namespace

QString describeMciCommand(const MciCommand &command)
{
    const QString device = command.all ? QStringLiteral("all") : QStringLiteral("[%1]").arg(command.device);
    switch (command.verb) {
    case MciVerb::Open:
        return describeOpen(command);
    case MciVerb::Close:
    case MciVerb::Stop:
    case MciVerb::Pause:
    case MciVerb::Resume:
        return QString::fromUtf16(rowOf(command.verb).word) + u' ' + device;
    case MciVerb::Play:
        return describePlay(command, device);
    case MciVerb::Seek:
        return describeSeek(command, device);
    case MciVerb::Status:
        return describeStatus(command, device);
    case MciVerb::Set:
        return describeSet(command, device);
    case MciVerb::SetAudio:
        return QStringLiteral("setaudio %1 %2volume %3")
            .arg(device, channelPrefix(command.channel), numberText(command.value));
    case MciVerb::Put:
        return QStringLiteral("put %1 window %2 %3 %4 %5")
            .arg(device, numberText(command.rect[0]), numberText(command.rect[1]), numberText(command.rect[2]),
                 numberText(command.rect[3]));
    case MciVerb::Where:
        return QStringLiteral("where %1 destination").arg(device);
    }
    return {};
}

} // namespace sothmira
