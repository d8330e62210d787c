// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/yesno.h"

#include "core/randomsource.h"

#include <array>

namespace sothmira {
namespace {

// The answers in their fixed order. Two texts stand twice, so they come up
// twice as often as the others; the one without a whisper is said aloud.
constexpr std::array<const char16_t *, YesNoAnswerCount> Answers = {
    uR"(\Chr="Whisper"\My sources say no.)",
    uR"(\Chr="Whisper"\My sources say yes.)",
    uR"(\Chr="Whisper"\All signs point to no.)",
    uR"(\Chr="Whisper"\All signs point to yes.)",
    uR"(\Chr="Whisper"\Well... Yes... \emp\This time.)",
    uR"(\Chr="Whisper"\No, I don't think so.)",
    uR"(\Chr="Whisper"\Ask again later.)",
    uR"(\Chr="Whisper"\I would rather not say.)",
    uR"(\Chr="Whisper"\Maybe.)",
    uR"(\Chr="Whisper"\I think you \emp\know the answer.)",
    uR"(\Chr="Whisper"\The answer is unclear.)",
    uR"(\Chr="Whisper"\Try repeating the question.)",
    uR"(\Chr="Whisper"\You bet. One hundred percent.)",
    uR"(\Chr="Whisper"\Sure. Why not?)",
    uR"(\Chr="Whisper"\The outlook is good.)",
    uR"(\Chr="Whisper"\The outlook is \emp\not so good.)",
    uR"(\Chr="Whisper"\I would guess no.)",
    uR"(\Chr="Whisper"\Don't count on it.)",
    uR"(\Chr="Whisper"\You can \emp\count on it!)",
    uR"(\Chr="Whisper"\Most likely, yes.)",
    uR"(\Chr="Whisper"\Most likely, no!)",
    uR"(\Chr="Whisper"\That can not be predicted now.)",
    uR"(\Chr="Whisper"\Yes!)",
    uR"(\Chr="Whisper"\Yes. Definitely.)",
    uR"(\Chr="Whisper"\I better not tell you now.)",
    uR"(\Chr="Whisper"\It is \emp\certain!)",
    uR"(\Chr="Whisper"\Very doubtful.)",
    uR"(\Chr="Whisper"\Definately no!)",
    uR"(\Chr="Whisper"\Of course!)",
    uR"(\Chr="Whisper"\Concentrate and ask again.)",
    uR"(\Chr="Whisper"\Everything points that way!)",
    uR"(\Chr="Whisper"\There is every reason to think so.)",
    uR"(\Chr="Whisper"\There is \emp\no reason to think so.)",
    uR"(\Chr="Whisper"\The answer is hazy. Try again.)",
    uR"(\Chr="Whisper"\The way I see it, yes.)",
    uR"(\Chr="Whisper"\The way I see it, no.)",
    uR"(\Chr="Whisper"\Yes, in due time.)",
    uR"(\Chr="Whisper"\My sources say no.)",
    uR"(\Chr="Whisper"\Yes!)",
    uR"(No!)",
    uR"(\Chr="Whisper"\You will have to wait.)",
    uR"(\Chr="Whisper"\The outlook is so so.)",
    uR"(\Chr="Whisper"\Looks good to me!)",
    uR"(\Chr="Whisper"\Who knows?)",
    uR"(\Chr="Whisper"\Looking \emp\Good!)",
    uR"(\Chr="Whisper"\Probably.)",
    uR"(\Chr="Whisper"\Probably \emp\not!)",
    uR"(\Chr="Whisper"\Are you \emp\kidding?)",
    uR"(\Chr="Whisper"\Go for it!)",
    uR"(\Chr="Whisper"\Don't bet on it.)",
    uR"(\Chr="Whisper"\Forget about it.)",
};

} // namespace

QString yesNoAnswer(int index, Language language)
{
    if (index < 1 || index > YesNoAnswerCount)
        return {};
    // The phrase tables key each answer by its English, speech marks and all.
    return translatedPhrase(QString::fromUtf16(Answers[static_cast<std::size_t>(index - 1)]), language);
}

// The generator belongs to the caller and is changed here: whoever draws from `random` next goes
// on from the seed set by this call. `n` is handed on without a check.
int pickRandom(int n, RandomSource &random, Clock &clock)
{
    // Seeding must come before the draw, or the number would still depend on what was drawn
    // earlier and not on the time of day.
    random.reseed(clock.secondsSinceMidnight());
    // One value is taken from the freshly seeded generator and turned into the number.
    return drawNumber(n, random.next());
}

} // namespace sothmira
