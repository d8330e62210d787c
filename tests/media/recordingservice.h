// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "media/mediacontrol.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QStringList>

#include <deque>

namespace sothmira::testing {

// Records every command the wrapper sends, byte for byte with the reply
// length it offers, and answers from a script: commands starting with a
// given text get the scripted answers in turn, the last one for ever after.
class RecordingMediaService final : public MediaControlService {
public:
    struct Answer {
        std::uint32_t code = 0;
        QByteArray reply;
    };
    struct Call {
        QByteArray command;
        int replyLength = 0;
    };

    void script(const QByteArray &prefix, std::deque<Answer> answers) { m_answers[prefix] = std::move(answers); }
    void script(const QByteArray &prefix, std::uint32_t code, const QByteArray &reply = {})
    {
        script(prefix, {Answer{code, reply}});
    }

    std::uint32_t sendString(const QByteArray &command, QByteArray *reply, int replyLength) override
    {
        calls.append({command, replyLength});
        Answer answer;
        const QByteArray text = command.trimmed();
        for (auto it = m_answers.begin(); it != m_answers.end(); ++it) {
            if (text.startsWith(it.key()) && !it->empty()) {
                answer = it->front();
                if (it->size() > 1)
                    it->pop_front();
            }
        }
        if (reply && replyLength > 0)
            *reply = answer.reply.left(replyLength - 1);
        return answer.code;
    }

    [[nodiscard]] QByteArray errorString(std::uint32_t code, int length) const override
    {
        return QByteArray("service error ").append(QByteArray::number(code)).left(length - 1);
    }

    // The commands without their buffer's trailing blanks.
    [[nodiscard]] QStringList texts() const
    {
        QStringList list;
        for (const Call &call : calls) {
            QByteArray text = call.command;
            while (text.endsWith(' '))
                text.chop(1);
            list << QString::fromLocal8Bit(text);
        }
        return list;
    }

    QList<Call> calls;

private:
    QMap<QByteArray, std::deque<Answer>> m_answers;
};

} // namespace sothmira::testing
