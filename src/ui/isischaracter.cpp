// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/isischaracter.h"

#include "core/characterfile.h"
#include "core/fileproblems.h"
#include "core/readaloud.h"
#include "core/speechplayer.h"
#include "ui/characterwindow.h"
#include "ui/wordballoon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace sothmira {
namespace {

// Far more than any figure needs; a file this large is not ours.
constexpr qint64 LargestCharacterFile = 64LL * 1024 * 1024;

} // namespace

// The player is made and connected once and stays for the object's whole life. The figure and the
// balloon come with load() and may be replaced by a later one.
IsisCharacter::IsisCharacter(SpeechSynthesizer &synthesizer, SoundOutput &output, VoiceStart voiceStart,
                             QObject *parent)
    : AgentCharacter(parent), m_player(std::make_unique<SpeechPlayer>(synthesizer, output, voiceStart))
{
    connectPlayer();
}

// The player goes first, so that none of its signals can arrive while the windows are being taken
// down. The windows are made without a parent and have to be deleted by hand.
IsisCharacter::~IsisCharacter()
{
    m_player.reset();
    delete m_balloon;
    delete m_figure;
}

CharacterWindow *IsisCharacter::figure() const
{
    return m_figure;
}

WordBalloon *IsisCharacter::balloon() const
{
    return m_balloon;
}

// The order is the order of the search. The working directory is asked for anew on each call, so a
// change of it takes effect at the next load.
QStringList IsisCharacter::characterFolders()
{
    return {QDir::currentPath(),
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/sothmira/chars")};
}

// Every check comes before the first change: a load that fails reports why, returns false and
// leaves the present character as she was.
bool IsisCharacter::load(const QString &characterId, const QString &file)
{
    QString path;
    // An absolute path is not searched for. If nothing is there, opening it fails below and is
    // reported as unreadable.
    if (QFileInfo(file).isAbsolute()) {
        path = file;
    } else {
        // The first folder that holds the file wins; a directory of the same name is passed over.
        for (const QString &folder : characterFolders()) {
            const QString candidate = QDir(folder).filePath(file);
            if (QFileInfo(candidate).isFile()) {
                path = candidate;
                break;
            }
        }
    }
    const QString instead = QStringLiteral("%1 stays away").arg(characterId);
    if (path.isEmpty()) {
        reportUnusableFile(file, QStringLiteral("missing from %1").arg(characterFolders().join(QStringLiteral(", "))),
                           instead);
        return false;
    }
    QFile in(path);
    // The size is tested before anything is read, so an oversized file never reaches memory.
    // Exactly 64 MiB still passes.
    if (in.size() > LargestCharacterFile || !in.open(QIODevice::ReadOnly)) {
        reportUnusableFile(file, QStringLiteral("too large or unreadable"), instead);
        return false;
    }
    const std::optional<CharacterData> data = readCharacterFile(in.readAll());
    if (!data) {
        reportUnusableFile(file, QStringLiteral("not a character file Sothmira can read"), instead);
        return false;
    }
    // Case does not count, so "ISIS" accepts a file that says "Isis"; m_id then keeps the file's
    // spelling.
    if (data->id.compare(characterId, Qt::CaseInsensitive) != 0) {
        reportUnusableFile(file, QStringLiteral("holds the character %1, not %2").arg(data->id, characterId), instead);
        return false;
    }
    if (const QString missing = missingCharacterAnimation(*data); !missing.isEmpty()) {
        reportUnusableFile(file, QStringLiteral("lacks the animation %1").arg(missing), instead);
        return false;
    }

    // Speech is stopped while the old figure and balloon still exist, because the stopped handler
    // uses both. On the first load there is no figure and this does nothing.
    stop();
    delete m_balloon;
    delete m_figure;
    m_id = data->id;
    // Figure and balloon are always made as a pair, which is why the handlers test the figure
    // alone before they use the balloon.
    m_figure = new CharacterWindow(*data);
    m_figure->move(CharacterHomeX, CharacterHomeY);
    m_balloon = new WordBalloon;
    // These connections vanish with the figure, so loading again does not double the signals.
    connect(m_figure, &CharacterWindow::clicked, this, &AgentCharacter::clicked);
    connect(m_figure, &CharacterWindow::dragCompleted, this, &AgentCharacter::dragFinished);
    return true;
}

bool IsisCharacter::hasCharacter(const QString &characterId) const
{
    return m_figure && m_id.compare(characterId, Qt::CaseInsensitive) == 0;
}

// Before a load the number is dropped, and LanguageID() goes on giving 1033.
void IsisCharacter::setLanguageId(int languageId)
{
    // Her voice follows the language each text is written in, not this
    // number (the window always asks for English); it is kept for whoever
    // asks.
    if (m_figure)
        m_languageId = languageId;
}

void IsisCharacter::show()
{
    if (!m_figure)
        return;
    m_figure->show();
    m_figure->raise();
}

void IsisCharacter::moveTo(int x, int y)
{
    if (m_figure)
        m_figure->moveToPosition(QPoint(x, y));
}

// Text given before a load is dropped, not saved for later.
void IsisCharacter::speak(const QString &text)
{
    if (m_figure)
        m_player->speak(text);
}

void IsisCharacter::stop()
{
    if (m_figure)
        m_player->stop();
}

// Called once. The handlers look up the figure and the balloon when a signal arrives, so they also
// serve a character loaded later.
void IsisCharacter::connectPlayer()
{
    SpeechPlayer *player = m_player.get();
    connect(player, &SpeechPlayer::utteranceStarted, this, [this](const QString &shown) {
        if (!m_figure)
            return;
        m_figure->setSpeaking(true);
        m_balloon->begin(shown);
    });
    connect(player, &SpeechPlayer::wordReached, this, [this](int start, int length) {
        if (!m_figure)
            return;
        // Her figure leaves the right fifth of its window clear at the
        // height of her head: the balloon's tail comes in there.
        QRect figure = m_figure->geometry();
        // The left edge stays and the right one moves in: 200 pixels become 160. Multiplying first
        // matters, since 4 / 5 alone is 0 in whole numbers.
        figure.setWidth(figure.width() * 4 / 5);
        m_balloon->placeBeside(figure);
        m_balloon->reveal(start, length);
    });
    connect(player, &SpeechPlayer::mouthChanged, this, [this](MouthShape shape, SpeechVoice voice) {
        if (m_figure)
            m_figure->setMouth(shape, voice);
    });
    // Speech that ends by itself lets the balloon finish; speech that is stopped, below, hides it
    // at once.
    connect(player, &SpeechPlayer::utteranceFinished, this, [this] {
        if (!m_figure)
            return;
        m_figure->setSpeaking(false);
        m_balloon->finish();
    });
    connect(player, &SpeechPlayer::stopped, this, [this] {
        if (!m_figure)
            return;
        m_figure->setSpeaking(false);
        m_balloon->hideNow();
    });
}

} // namespace sothmira
