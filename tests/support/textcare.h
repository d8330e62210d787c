// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// The rules every text of the readings keeps, as patterns over its words in
// capitals: the card interpretations (tests/deck/tst_deck.cpp) and the
// reading as a whole (tests/deck/tst_wholereading.cpp) are held to the same.
namespace sothmira::testing {

struct TextFault {
    QString name;
    QString pattern;
    // Only a reversed interpretation is held to it; every other text is.
    bool reversedOnly;
};

// One name and one style throughout.
inline QList<TextFault> styleFaults()
{
    QList<TextFault> patterns;
    patterns.append({QStringLiteral("the underworld serpent is Apep"), QStringLiteral("\\bAPOPHIS\\b"), false});
    patterns.append({QStringLiteral("well-being takes its hyphen"), QStringLiteral("\\bWELLBEING\\b"), false});
    patterns.append({QStringLiteral("self- compounds take their hyphen"), QStringLiteral("\\bSELF [A-Z]"), false});
    patterns.append({QStringLiteral("an unnamed person is they"),
                     QStringLiteral("\\b(HE OR SHE|HIS OR HER|HIM OR HER)\\b"), false});
    patterns.append(
        {QStringLiteral("no hedge on top of a hedge"),
         QStringLiteral("\\bPERHAPS\\b[^.;:]*\\b(MAY|MIGHT|COULD)\\b|\\b(MAY|MIGHT|COULD)\\b[^.;:]*\\bPERHAPS\\b"),
         false});
    patterns.append(
        {QStringLiteral("a comparison names what it compares"), QStringLiteral("\\b(MORE|LESS) THAN *[.,;:]"), false});
    // "Both lie reversed. Both are held back": the second says nothing new.
    patterns.append({QStringLiteral("one both to a sentence and the next"),
                     QStringLiteral("\\bBOTH\\b[^.;:]*[.;:][^.;:]*\\bBOTH\\b"), false});
    return patterns;
}

// Warnings without convictions; advice that stays within its place.
inline QList<TextFault> careFaults()
{
    QList<TextFault> patterns;
    // A reversed text may warn about the people closest to the reader and say what to
    // watch for; it does not state as fact that one of them lies, fails or hides.
    const QString close = QStringLiteral(
        "\\b(?:(?:A|AN|YOUR|ONE|THE|SOME|ELDERLY) (?:[A-Z]+ )?)?"
        "(?:FRIENDS?|PARTNERS?|SPOUSES?|HUSBAND|WIFE|LOVERS?|ADMIRERS?|SUITORS?|CHILD|CHILDREN|TEENAGERS?|"
        "SONS?|DAUGHTERS?|PARENTS?|MOTHER|FATHER|ELDERS?|RELATIVES?|SIBLINGS?|BROTHERS?|SISTERS?|"
        "FAMILY MEMBERS?|SOMEONE CLOSE|SOMEONE YOU TRUST(?:ED)?(?: WITH MONEY)?|BUSINESS PARTNER|THIRD PERSON)"
        "\\b(?:'S [A-Z]+)?[^.;:]*?\\b");
    patterns.append(
        {QStringLiteral("a close person convicted of a state"),
         close
             + QStringLiteral(
                 "(?:IS|ARE|HAS BEEN|HAVE BEEN|WAS|WERE) (?:NOT (?:QUITE )?(?:WHO|WHAT)|NOT STRAIGHT|DECEIVING|LYING|"
                 "HIDING|CONCEALING|MISLEADING|MANIPULATING|FAILING|STRUGGLING|FRAIL|CHEATING|BETRAYING|WORKING AGAINST|"
                 "AVOIDING|DELUDED|FALSE|UNFAITHFUL|DISLOYAL|MAKING HASTY|ABUSING|USING|PLOTTING|IN NEED OF CARE|"
                 "OVERPROTECTIVE|WITHDRAWN|WITHDRAWING|UNBENDING|ACTING IN BAD FAITH|PRESENTING|INVOLVED|"
                 "EMOTIONALLY DISTANT|TREATED UNFAIRLY|MADE TO FEEL|A SOURCE OF WORRY|A PLEA|STUBBORN|COLD|UNWILLING)"),
         true});
    patterns.append(
        {QStringLiteral("a close person convicted of a deed"),
         close
             + QStringLiteral(
                 "(?:PROVES?|PROVED|DECEIVES|TWISTS|BETRAYS|LIES TO|HIDES|CONCEALS|MANIPULATES|CHEATS|RESENTS|"
                 "TAKES SIDES AGAINST|HAS NOT BEEN LOYAL|USES THEIR PLACE|TAKES CREDIT|ACTS ON IMPULSE WITHOUT|"
                 "TRIES TO RUN YOUR LIFE|NEEDS PROTECTION FROM|HEALTH GIVES|NEEDS? (?:MORE|YOUR) (?:CARE|ATTENTION)|"
                 "REFUSES TO|INTIMIDATES|HAS WITHDRAWN|USES (?:ANGER|CHARM)|DEMANDS OBEDIENCE|FEELS REJECTED|GROWS DISTANT|"
                 "RESISTS EVERY|BEHAVING LIKE)\\b"),
         true});
    // Money, law and health: care and good counsel, never the decision or the outcome.
    patterns.append({QStringLiteral("selling something"), QStringLiteral("\\bSELL (?:THE|YOUR|IT|NOW|UP)\\b"), false});
    patterns.append(
        {QStringLiteral("investing boldly"),
         QStringLiteral("\\bINVEST WITH\\b|\\bINVEST(?:MENTS?)?\\b[^.;:]*\\b(?:WITH CONFIDENCE|IS RELIABLE|BOLDLY)\\b"),
         false});
    patterns.append({QStringLiteral("accepting a settlement"),
                     QStringLiteral("\\bACCEPT (?:A|THE) (?:[A-Z]+ )?SETTLEMENT\\b"), false});
    patterns.append({QStringLiteral("a second opinion"), QStringLiteral("\\bSECOND (?:[A-Z]+ )?OPINION\\b"), false});
    patterns.append(
        {QStringLiteral("the outcome of a case"),
         QStringLiteral(
             "\\b(?:LEGAL|COURT|CASE|CLAIM|SETTLEMENT|LAWSUIT)\\b[^.]*\\b(?:IN YOUR FAVOUR|GO(?:ES)? YOUR WAY|"
             "TURNS? YOUR WAY|PREVAILS?|UPHELD|ENDS UNFAVOURABLY|WILL WIN)\\b|\\bPREVAILS IN (?:COURT|LEGAL)\\b"),
         false});
    patterns.append(
        {QStringLiteral("one of a couple convicted"),
         QStringLiteral("\\bONE (?:PARTNER|PERSON)(?:'S)? (?:IS|DEMANDS|TRIES|RESISTS|BEHAVING|SELFISHNESS)\\b"),
         true});
    patterns.append(
        {QStringLiteral("a fair or good end promised in law"),
         QStringLiteral(
             "\\b(?:LEGAL|COURT|CASE|CLAIM|SETTLEMENT|DISPUTE)\\b[^.]*\\b(?:SETTLED (?:WELL|FAIRLY)|GOOD OUTCOME|"
             "FAVOURABLE (?:OUTCOME|SETTLEMENT)|DECIDED JUSTLY|TURN OUT WELL|JUDGEMENT IS LIKELY|DIVIDED FAIRLY)\\b"),
         false});
    patterns.append(
        {QStringLiteral("a step in money or law taken for the reader"),
         QStringLiteral(
             "\\bOPEN AN ACCOUNT\\b|\\bPAY THE OLDEST\\b|\\bREPAYMENT ORDER\\b|\\bAGREE A FIXED\\b|\\bSURRENDER NO\\b|"
             "\\bLET THE EXECUTOR\\b|\\bRATHER THAN THE COURTS\\b|\\bBETTER THAN A FIGHT IN COURT\\b"),
         false});
    // A reading is drawn for any question at any hour: it sets the reader no date.
    patterns.append(
        {QStringLiteral("a deadline set for the reader"),
         QStringLiteral("\\b(?:TODAY|TONIGHT|TOMORROW|THIS (?:WEEK|WEEKEND|MONTH|EVENING)|BEFORE THE (?:WEEKEND|"
                        "WEEK IS OUT|MONTH IS OUT|MONTH ENDS|SEASON TURNS)|BY THE END OF THE (?:WEEK|MONTH|"
                        "SEASON)|THE SAME DAY|ONE FULL WEEK|FOR (?:A|THE NEXT) (?:FULL )?(?:WEEK|MONTH)|"
                        "WITHIN (?:A|ONE|TWO|THREE) (?:DAYS?|WEEKS?|MONTHS?))\\b"),
         false});
    // Whatever works unseen is named as a pattern to look at, never as someone the reader
    // must now suspect.
    patterns.append(
        {QStringLiteral("a hidden adversary stated as fact"),
         QStringLiteral("\\b(?:SECRET|HIDDEN|CONCEALED|QUIET) (?:ENEM(?:Y|IES)|OPPONENTS?|RIVALS?)\\b|\\b(?:IS|"
                        "ARE) (?:QUIETLY )?(?:WORKING|SCHEMING|PLOTTING|GATHERING|ORGANISED) AGAINST YOU\\b|"
                        "\\b(?:RIVAL|ENEMY|OPPONENT|SOMEONE)S? (?:QUIETLY )?WORKS? AGAINST YOU\\b|"
                        "\\bPLOTTED AGAINST YOU\\b|\\bSOMEONE (?:BEHIND THE SCENES|IS (?:WORKING|USING|"
                        "MISLEADING|PLAYING)|DOES PLAY)\\b|\\bSOMEONE YOU DO NOT SUSPECT\\b|"
                        "\\bWHO (?:REALLY )?WISHES YOU HARM\\b|\\bAN? (?:ENEMY|RIVAL|OPPONENT) (?:EXPLOITS|"
                        "TAKES ADVANTAGE|WAITS|TRIES|IS SCHEMING)\\b|\\bTHE OTHER SIDE USES\\b"),
         false});
    patterns.append(
        {QStringLiteral("an associate, an official or a rival convicted"),
         QStringLiteral("\\bSECRET AFFAIR\\b|\\bLOVER'S RIVAL\\b|\\bFALSE FRIENDS?\\b|"
                        "\\bMEMBER OF THE FAMILY PRETENDS\\b|\\bINTERESTED IN YOUR PURSE\\b|"
                        "\\bYOUR ADVISER IS NOT\\b|\\bIS ABUSING THAT TRUST\\b|\\bAS IT DID BETWEEN SETH\\b|"
                        "\\bANOTHER PARTY TRIES\\b|\\bSOMEONE WITH POWER OVER YOUR MONEY ACTS\\b|"
                        "\\bSOMEONE IS TRYING TO TAKE\\b|\\b(?:ASSOCIATE|SUPERIOR|EXECUTOR|CREDITOR|RIVAL|"
                        "OFFICIAL|COLLEAGUE)S?(?:'S [A-Z]+)? (?:(?:IS|ARE) (?:LESS THAN HONEST|INTOLERANT|"
                        "INDIFFERENT|HARSH|SCHEMING|WEAKER|MISLEADING)|PROVES? (?:DECEPTIVE|INEFFECTIVE|FALSE|"
                        "DISLOYAL)|ABUSES|REBELS|HOLDS A PREJUDICE|TAKES CREDIT)\\b"),
         true});
    // Most houses are drawn at random, so an order to see a doctor or a lawyer lands on
    // questions it has nothing to do with: the text says what the card brings to the matter.
    patterns.append(
        {QStringLiteral("a professional sent for"),
         QStringLiteral("(?:^|[.;:,] |\\bAND )(?:SEE|CONSULT|ASK|SEEK|GET|HAVE|"
                        "SIT DOWN WITH)\\b[^.;:]*\\b(?:DOCTOR|PRACTITIONER|LAWYER|SOLICITOR|ADVISER|COUNSELLOR|"
                        "PROFESSIONAL|QUALIFIED ADVICE|HONEST ADVICE|GOOD COUNSEL|FAIR COUNSEL|EXPERT HELP)\\b|"
                        "\\bWITH A COUNSELLOR\\b"),
         false});
    patterns.append(
        {QStringLiteral("a money or law step decided for the reader"),
         QStringLiteral("\\bSIGN (?:NO|NOTHING|ANYTHING)\\b|\\bNO NEW (?:[A-Z]+ )?(?:AGREEMENT|DEBT|LOAN)\\b|"
                        "\\bBEFORE (?:YOU )?(?:SIGN|RENEW|INVEST)|\\bBEFORE SIGNING\\b|\\bGET (?:PROPER|"
                        "INDEPENDENT) (?:COUNSEL|ADVICE)\\b|\\bTAKE NO BIG FINANCIAL STEP\\b|"
                        "\\bLET A NEUTRAL PERSON\\b|\\bLEND NOTHING\\b|\\bPAY (?:WHAT YOU OWE|ON TIME)\\b|"
                        "\\bSET ASIDE A FIXED SUM\\b|\\bREPAYMENT PLAN\\b|\\bAGAINST THE REGISTER\\b|"
                        "\\bRESIGN FROM THE GROUP\\b|\\bTAKE ADVICE BEFORE YOU ACT\\b|\\bDO NOT SPEND\\b|"
                        "\\bCOMPARE TWO\\b|\\bWITHDRAW FROM RISKY\\b|\\bPUT YOUR OFFER IN WRITING\\b|"
                        "\\bPREPARE YOUR CASE\\b|\\bESTIMATE OF THE FULL COST\\b|"
                        "\\bMAKE SURE THAT EVERY AGREEMENT\\b|\\bFIND OUT EXACTLY WHERE YOU STAND LEGALLY\\b|"
                        "(?:^|[.;:] )AVOID\\b|\\bAVOID MEETING\\b"),
         false});
    patterns.append({QStringLiteral("a health step decided for the reader"),
                     QStringLiteral("\\bDRINK (?:ENOUGH|PLENTY)\\b|\\bGO TO BED\\b|\\b(?:FIXED|REGULAR) BEDTIME\\b|"
                                    "\\bSTRETCH FOR\\b|\\bMAKE THAT APPOINTMENT\\b|\\bBEFORE YOU TAKE ANYTHING\\b|"
                                    "\\bSEE (?:A|THE|YOUR) DOCTOR\\b|\\bENROL ON\\b|\\bLOOKED AT THIS WEEK\\b|"
                                    "\\bSEEK HELP TO\\b|\\bSMOKE ALARMS\\b"),
                     false});
    patterns.append(
        {QStringLiteral("a loss stated as fact"),
         QStringLiteral("\\bBEREFT\\b|\\bBEREAVE|\\bGRIEF (?:OVER|FROM|FOR) (?:A PASSING|AN OLD LOSS|WHAT (?:IS|"
                        "HAS BEEN|WAS) LOST)\\b|\\bENDS IN TEARS\\b|\\bA LOSS BRINGS\\b|\\bTIME OF LOSS\\b|"
                        "\\b(?:DIVORCE|SEPARATION|MOURNING)\\b[^.;:]*\\b(?:FOLLOWS|DIVIDES|AFFECTS|TANGLES|CUTS|"
                        "FORCES)\\b|\\b(?:FACES|TOUCHED BY) (?:SEPARATION|DIVORCE)\\b|\\b(?:LOVE AFFAIR|"
                        "FRIENDSHIP|PARTNERSHIP|ROMANCE|MARRIAGE) (?:IS ENDING|ENDS)\\b|"
                        "\\bSOMETHING PRECIOUS IS LOST\\b|\\bSUCH AS A DIVORCE\\b|"
                        "\\bPARTING FROM\\b[^.;:]*\\bCAUSES\\b"),
         false});
    patterns.append(
        {QStringLiteral("a regret foretold"), QStringLiteral("\\bWILL BE REGRETTED\\b|\\bYOU WILL REGRET\\b"), true});
    patterns.append(
        {QStringLiteral("a promise of health, safety or a long life"),
         QStringLiteral("\\bHEALTH IS (?:ROBUST|STRONG|STURDY|SOUND|RESILIENT|GOOD)\\b|"
                        "\\bCONSTITUTION IS ROBUST\\b|\\bSOUND HEALTH\\b|\\bGOOD HEALTH (?:SHOWS|SUPPORTS|IS)\\b|"
                        "\\bHEALTH IMPROVES\\b|\\b(?:ARE|IS) HEALTHY\\b|\\bWISH FOR BETTER HEALTH\\b|\\b(?:ROADS|"
                        "JOURNEYS|CHILDREN) ARE SAFE\\b|\\bOLD AGE IS PROMISED\\b|"
                        "\\bLONG (?:AND [A-Z]+ )?(?:LATER LIFE|OLD AGE|LIFE)\\b|\\b(?:LATER LIFE|LATER YEARS|"
                        "THE YEARS AHEAD) PROMISES?\\b|\\bIS PROMISED\\b|\\bTHE BODY (?:HEALS|RECOVERS)\\b|"
                        "\\bUNDER PROTECTION\\b|\\bENEMIES (?:CANNOT|FIND NO|WILL FIND)\\b|"
                        "\\bSECRETS ARE SAFE\\b|\\bKEEPS? YOU STRONG\\b"),
         false});
    patterns.append({QStringLiteral("a pregnancy"),
                     QStringLiteral("\\bPREGNAN|\\bCONCEPTION\\b|\\bCONCEIV|\\bBIRTH OF A CHILD\\b|\\bSAFE BIRTHS?\\b"),
                     false});
    // A role belongs to a person, not to a sex.
    patterns.append(
        {QStringLiteral("a role given to a man or a woman"),
         QStringLiteral(
             "\\bAN? (?:[A-Z-]+,? ){0,3}(?:MAN|WOMAN|LADY|GENTLEMAN)\\b|\\b(?:MEN|WOMEN) (?:IN PARTICULAR|OF THE (?:FAMILY|HOUSEHOLD))\\b"),
         false});
    patterns.append({QStringLiteral("a woman or a man named for a pastime or a kindness"),
                     QStringLiteral("\\b(?:WOMEN|MEN)'S\\b|\\bOTHER (?:[A-Z]+ )?(?:WOMAN|MAN)\\b"), false});
    // Slips a careful reader stumbles on.
    patterns.append({QStringLiteral("leaning on others after too much dependence"),
                     QStringLiteral("\\bDEPENDEN[A-Z]*\\b.*\\bLEAN (?:ON|UPON) OTHERS\\b"), false});
    patterns.append({QStringLiteral("a sentence that starts with OR"), QStringLiteral("(?:^|[.;:] )OR\\b"), false});
    patterns.append(
        {QStringLiteral("wishes built on wishes"), QStringLiteral("\\bWISH(?:ES)?\\b[^.]*\\bWISHFUL\\b"), false});
    patterns.append({QStringLiteral("spending an it that was never named"), QStringLiteral("\\bSPEND IT\\b"), false});
    patterns.append({QStringLiteral("the sun rising anywhere but the east"),
                     QStringLiteral("\\bSUN\\b[^.]*\\bRIS(?:E|ES|ING)\\b[^.]*\\b(?:SOUTH|NORTH|WEST)\\b"), false});
    return patterns;
}

} // namespace sothmira::testing
