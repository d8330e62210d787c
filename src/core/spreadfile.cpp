// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spreadfile.h"

#include "core/fixedtext.h"
#include "core/language.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace sothmira {

namespace {

const QLatin1String FormatName("sothmira-spread");

// A whole number within [low, high], or nothing.
std::optional<int> wholeNumber(const QJsonValue &value, int low, int high)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number != static_cast<double>(static_cast<long long>(number)) || number < low || number > high)
        return std::nullopt;
    return static_cast<int>(number);
}

} // namespace

QJsonObject spreadToJson(const Spread &spread)
{
    QJsonArray positions;
    for (int p = 0; p < spread.positions && p < PositionCount; ++p) {
        const auto index = static_cast<std::size_t>(p);
        const PositionLabel &label = spread.labels[index];
        positions.append(QJsonObject{
            {QStringLiteral("x"), spread.places[index].x()},
            {QStringLiteral("y"), spread.places[index].y()},
            {QStringLiteral("text"), QString::fromStdString(label.text)},
            {QStringLiteral("house"),
             label.fixedHouse != 0 ? QJsonValue(label.fixedHouse) : QJsonValue(QStringLiteral("drawn"))},
        });
    }
    return {
        {QStringLiteral("name"), QString::fromStdString(spread.shortName)},
        {QStringLiteral("heading"), QString::fromStdString(spread.heading)},
        {QStringLiteral("positions"), positions},
    };
}

SpreadReading spreadFromJson(const QJsonObject &object)
{
    const QJsonValue name = object.value(QLatin1String("name"));
    const QJsonValue heading = object.value(QLatin1String("heading"));
    if (!name.isString())
        return {std::nullopt, translatedPhrase(QStringLiteral("The spread has no \"name\" text."))};
    if (!heading.isUndefined() && !heading.isString())
        return {std::nullopt, translatedPhrase(QStringLiteral("The spread's \"heading\" is not a text."))};
    const QJsonValue positionsValue = object.value(QLatin1String("positions"));
    if (!positionsValue.isArray())
        return {std::nullopt, translatedPhrase(QStringLiteral("The spread has no \"positions\" list."))};
    const QJsonArray positions = positionsValue.toArray();
    if (positions.isEmpty())
        return {std::nullopt, translatedPhrase(QStringLiteral("The spread has no position."))};
    if (positions.size() > PositionCount)
        return {std::nullopt, translatedPhrase(QStringLiteral("The spread has %1 positions; it can have at most %2."))
                                  .arg(positions.size())
                                  .arg(PositionCount)};
    std::vector<DesignedPosition> designed;
    for (qsizetype i = 0; i < positions.size(); ++i) {
        const QString caption = shownPositionCaption(static_cast<int>(i) + 1);
        if (!positions.at(i).isObject())
            return {std::nullopt, translatedPhrase(QStringLiteral("The %1 position is not an object.")).arg(caption)};
        const QJsonObject position = positions.at(i).toObject();
        const auto x = wholeNumber(position.value(QLatin1String("x")), -1000000, 1000000);
        const auto y = wholeNumber(position.value(QLatin1String("y")), -1000000, 1000000);
        if (!x || !y)
            return {std::nullopt,
                    translatedPhrase(QStringLiteral("The %1 position's \"x\" and \"y\" are not whole numbers."))
                        .arg(caption)};
        const QJsonValue text = position.value(QLatin1String("text"));
        if (!text.isString())
            return {std::nullopt,
                    translatedPhrase(QStringLiteral("The %1 position has no \"text\" saying what it stands for."))
                        .arg(caption)};
        const QJsonValue houseValue = position.value(QLatin1String("house"));
        int house = 0;
        if (houseValue.isString() && houseValue.toString() == QLatin1String("drawn")) {
            house = 0;
        } else if (const auto fixed = wholeNumber(houseValue, 1, OverviewHouse)) {
            house = *fixed;
        } else {
            return {std::nullopt,
                    translatedPhrase(
                        QStringLiteral("The %1 position's \"house\" is neither a house 1 to %2 nor \"drawn\"."))
                        .arg(caption)
                        .arg(OverviewHouse)};
        }
        designed.push_back({QPoint(*x, *y), text.toString(), house});
    }
    Spread spread = designedSpread(name.toString(), heading.toString(), designed);
    if (const QString problem = spreadProblem(spread); !problem.isEmpty())
        return {std::nullopt, problem};
    return {std::move(spread), QString()};
}

bool writeSpreadFile(const QString &file, const Spread &spread)
{
    const QJsonObject document{
        {QStringLiteral("format"), FormatName},
        {QStringLiteral("version"), SpreadFileVersion},
        {QStringLiteral("spread"), spreadToJson(spread)},
    };
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(QJsonDocument(document).toJson(QJsonDocument::Indented));
    return out.commit();
}

SpreadReading readSpreadFile(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {std::nullopt, translatedPhrase(QStringLiteral("The file cannot be read."))};
    if (in.size() > SpreadFileMaxBytes)
        return {std::nullopt, translatedPhrase(QStringLiteral("The file is larger than %1 KB: it is not a spread."))
                                  .arg(SpreadFileMaxBytes / 1024)};
    const QByteArray bytes = in.read(SpreadFileMaxBytes + 1);
    if (bytes.size() > SpreadFileMaxBytes)
        return {std::nullopt, translatedPhrase(QStringLiteral("The file is larger than %1 KB: it is not a spread."))
                                  .arg(SpreadFileMaxBytes / 1024)};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {std::nullopt, translatedPhrase(QStringLiteral("The file is not JSON: it is not a spread."))};
    const QJsonObject top = document.object();
    if (top.value(QLatin1String("format")).toString() != FormatName)
        return {std::nullopt, translatedPhrase(QStringLiteral("The file is JSON but not a Sothmira spread."))};
    const auto version = wholeNumber(top.value(QLatin1String("version")), 1, 1000000);
    if (!version)
        return {std::nullopt, translatedPhrase(QStringLiteral("The spread file has no version."))};
    if (*version > SpreadFileVersion)
        return {
            std::nullopt,
            translatedPhrase(QStringLiteral("The spread file is of version %1; this Sothmira reads up to version %2."))
                .arg(*version)
                .arg(SpreadFileVersion)};
    const QJsonValue spread = top.value(QLatin1String("spread"));
    if (!spread.isObject())
        return {std::nullopt, translatedPhrase(QStringLiteral("The spread file holds no \"spread\"."))};
    return spreadFromJson(spread.toObject());
}

} // namespace sothmira
