// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spreads.h"

namespace sothmira {

const std::array<Spread, SpreadCount> &spreadCatalogue()
{
    static const std::array<Spread, SpreadCount> catalogue{{
        {1, "Star_Spread", "Star Spread", "Star Spread", 3, 5,
         {{{4792, 6810}, {5637, 2223}, {6603, 6810}, {3343, 4447}, {7811, 4447}}}},
        {2, "Celtic_Cross", "Celtic Cross", "Celtic Cross", 4, 10,
         {{{4792, 3891}, {4792, 5003}, {4792, 2779}, {4792, 6115}, {6000, 4447},
           {3464, 4447}, {7207, 6115}, {7207, 5003}, {7207, 3891}, {7207, 2779}}}},
        {3, "Question_Answers", "Questions /Answers", "Q and A", 8, 7,
         {{{5637, 2640}, {4430, 4447}, {6845, 4447}, {3705, 6254}, {5034, 6254},
           {6241, 6254}, {7449, 6254}}}},
        {4, "Daily_Horoscope", "Daily Horoscope", "Daily", 6, 1,
         {{{5637, 4586}}}},
        {5, "ThreePPF", "3 Card Past, Present, Future", "3 PPF", 11, 3,
         {{{4188, 4447}, {5637, 4447}, {7086, 4447}}}},
        {6, "Zodiac_Spread", "Zodiac Spread", "Zodiac Spread", 13, 13,
         {{{3464, 4447}, {3464, 6393}, {4551, 6393}, {5637, 6393}, {6724, 6393},
           {7811, 6393}, {7811, 4447}, {7811, 2501}, {6724, 2501}, {5637, 2501},
           {4551, 2501}, {3464, 2501}, {5637, 4447}}}},
        {7, "Planetary_Spread", "Planetary Spread", "Planetary", 9, 8,
         {{{3464, 4447}, {3464, 6393}, {5637, 6393}, {7690, 6393}, {7690, 4447},
           {7690, 2501}, {5637, 2501}, {3464, 2501}}}},
        {8, "French_Cross", "French Cross", "French Cross", 5, 5,
         {{{5637, 4447}, {5637, 2779}, {5637, 6115}, {6845, 4447}, {4430, 4447}}}},
        {9, "Consequences_Spread", "Consequesnces Spread", "Consequences", 10, 7,
         {{{5637, 4447}, {5637, 2501}, {4188, 2501}, {7086, 2501}, {4188, 6254},
           {5637, 6254}, {7086, 6254}}}},
        {10, "Weekly_Horoscope", "Weekly Horoscope", "Weekly", 7, 7,
         {{{4188, 2501}, {5637, 2501}, {7084, 2501}, {5637, 4447}, {4188, 6254},
           {5637, 6254}, {7086, 6254}}}},
        {11, "NinePPF", "9 Card Past, Present, Future", "9 PPF", 12, 9,
         {{{4188, 2501}, {5637, 2501}, {7086, 2501}, {4188, 4447}, {5637, 4447},
           {7086, 4447}, {4188, 6254}, {5637, 6254}, {7086, 6254}}}},
    }};
    return catalogue;
}

const Spread *spreadByKind(int kind)
{
    if (kind < 1 || kind > SpreadCount)
        return nullptr;
    return &spreadCatalogue()[static_cast<std::size_t>(kind - 1)];
}

const std::array<int, SpreadCount> &spreadKindsInMenuOrder()
{
    static const std::array<int, SpreadCount> order{1, 2, 8, 4, 10, 3, 7, 9, 5, 11, 6};
    return order;
}

const Spread *spreadByOption(int optionNumber)
{
    for (const Spread &spread : spreadCatalogue()) {
        if (spread.optionNumber == optionNumber)
            return &spread;
    }
    return nullptr;
}

std::string_view positionCaption(int position)
{
    static constexpr std::array<std::string_view, PositionCount> captions{
        "1st", "2nd", "3rd", "4th", "5th", "6th", "7th",
        "8th", "9th", "10th", "11th", "12th", "13th"};
    if (position < 1 || position > PositionCount)
        return {};
    return captions[static_cast<std::size_t>(position - 1)];
}

} // namespace sothmira
