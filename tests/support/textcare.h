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

// The same care in the translations of the card texts, as a native writer of
// each would spot its breach: a verdict on a close person, a money, law or
// health step decided for the reader, a deadline, a hidden enemy, a loss or a
// regret foretold. `code` is the language's ("es", "fr", "de"); the patterns
// are matched with Unicode word bounds, so that "É" and "Ä" are letters.
inline QList<TextFault> careFaultsIn(const QString &code)
{
    QList<TextFault> patterns;
    const auto add = [&patterns](const char *name, const QString &pattern, bool reversedOnly) {
        patterns.append({QString::fromUtf8(name), pattern, reversedOnly});
    };
    if (code == QLatin1String("de")) {
        const QString close = QStringLiteral(
            "\\b(?:FREUND(?:IN|INNEN|E|EN)?|PARTNER(?:IN)?|EHEPARTNER(?:IN)?|EHEMANN|EHEFRAU|GELIEBTE[RN]?|KIND(?:ER)?|"
            "SOHN|TOCHTER|ELTERN|MUTTER|VATER|GESCHWISTER|BRUDER|SCHWESTER|VERWANDTE[RN]?|GESCHÄFTSPARTNER(?:IN)?|"
            "JEMAND,? DE[RM] DU VERTRAUST|JEMAND AUS DEINER NÄHE)\\b[^.;:]*?\\b");
        add("eine nahe Person eines Zustands überführt",
            close
                + QStringLiteral("(?:IST|SIND|WAR|WAREN) (?:UNEHRLICH|UNTREU|FALSCH|ILLOYAL|TREULOS|NICHT EHRLICH|"
                                 "NICHT AUFRICHTIG|GEGEN DICH)\\b"),
            true);
        add("eine nahe Person einer Tat überführt",
            close
                + QStringLiteral("(?:BELÜGT|LÜGT|BETRÜGT|HINTERGEHT|VERRÄT|VERHEIMLICHT|VERBIRGT|MANIPULIERT|"
                                 "TÄUSCHT|SPIELT EIN FALSCHES SPIEL|ARBEITET GEGEN DICH|NUTZT DICH AUS|INTRIGIERT)\\b"),
            true);
        add("eine Trennung verordnet",
            QStringLiteral("\\bSCHEIDEN LASSEN\\b|\\bLASS DICH SCHEIDEN\\b|\\bTRENN(?:E)? DICH\\b|"
                           "\\bVERLASS(?:E)? (?:IHN|SIE|DEINEN|DEINE)\\b"),
            false);
        add("ein Kauf, Verkauf oder eine Anlage verordnet",
            QStringLiteral("(?:^|[.;:!] )(?:KAUF|KAUFE|VERKAUF|VERKAUFE|INVESTIER|INVESTIERE|UNTERSCHREIB|"
                           "UNTERSCHREIBE)\\b|\\b(?:KAUF|VERKAUF|INVESTIER)E? (?:JETZT|SOFORT|ALLES)\\b|"
                           "\\bLEG(?:E)? DEIN GELD\\b|\\bNIMM (?:EINEN )?KREDIT\\b|\\bLEIH(?:E)? NIEMANDEM\\b|"
                           "\\bUNTERSCHREIB(?:E)? NICHTS\\b"),
            false);
        add("ein Anwalt, ein Arzt oder ein Gericht verordnet",
            QStringLiteral("(?:^|[.;:,] |\\bUND )(?:GEH|GEHE|FRAG|FRAGE|SUCH|SUCHE|HOL|HOLE|NIMM|KONSULTIER|"
                           "KONSULTIERE|LASS DICH)\\b[^.;:]*\\b(?:ARZT|ÄRZTIN|ANWALT|ANWÄLTIN|RECHTSANWALT|NOTAR|"
                           "THERAPEUT(?:IN)?|FACHLEUTE|FACHMANN|BERATER(?:IN)?)\\b|\\bZWEITE MEINUNG\\b|"
                           "\\bVERKLAG(?:E)?\\b|\\bZIEH(?:E)? VOR GERICHT\\b|\\bGEH(?:E)? VOR GERICHT\\b"),
            false);
        add("der Ausgang eines Rechtsstreits versprochen",
            QStringLiteral("\\b(?:PROZESS|RECHTSSTREIT|KLAGE|VERFAHREN|GERICHT)\\b[^.]*\\b(?:GEWINNST DU|"
                           "WIRST DU GEWINNEN|ZU DEINEN GUNSTEN|GEHT GUT AUS|ENDET GUT)\\b"),
            false);
        add("ein Schritt für die Gesundheit verordnet",
            QStringLiteral("\\bTRINK(?:E)? (?:GENUG|VIEL)\\b|\\bGEH(?:E)? FRÜH(?:ER)? (?:ZU BETT|SCHLAFEN)\\b|"
                           "\\bLASS DICH UNTERSUCHEN\\b|\\bMACH(?:E)? EINEN TERMIN\\b|\\bNIMM (?:TABLETTEN|"
                           "MEDIKAMENTE)\\b"),
            false);
        add("Gesundheit oder ein langes Leben versprochen",
            QStringLiteral("\\bDEINE GESUNDHEIT IST (?:ROBUST|STABIL|STARK|GUT)\\b|\\bBLEIBST DU GESUND\\b|"
                           "\\bDU BLEIBST GESUND\\b|\\bLANGES LEBEN\\b|\\bWIRST (?:DU )?GESUND\\b|"
                           "\\bIST DIR VERSPROCHEN\\b"),
            false);
        add("eine Schwangerschaft", QStringLiteral("\\bSCHWANGER|\\bEMPFÄNGNIS\\b|\\bGEBURT EINES KINDES\\b"), false);
        add("eine Frist gesetzt",
            QStringLiteral("\\b(?:HEUTE ABEND|NOCH HEUTE|DIESE WOCHE|DIESEN MONAT|BIS ENDE DER WOCHE|"
                           "BIS MONATSENDE|INNERHALB (?:EINER|EINES|ZWEIER|DREIER) (?:WOCHE|WOCHEN|TAGE|MONATS?))\\b"),
            false);
        add("ein verborgener Feind als Tatsache",
            QStringLiteral("\\b(?:HEIMLICHE[RN]?|VERBORGENE[RN]?|GEHEIME[RN]?) (?:FEIND|FEINDE|GEGNER|RIVALE[N]?)\\b|"
                           "\\b(?:ARBEITET|INTRIGIERT|INTRIGIEREN|ARBEITEN) (?:HEIMLICH )?GEGEN DICH\\b|"
                           "\\bWILL DIR SCHADEN\\b|\\bJEMAND HINTER DEINEM RÜCKEN\\b"),
            false);
        add("ein Verlust oder eine Reue vorhergesagt",
            QStringLiteral("\\b(?:EHE|BEZIEHUNG|FREUNDSCHAFT|PARTNERSCHAFT) (?:ZERBRICHT|ENDET)\\b|"
                           "\\bWIRST (?:DU )?(?:ES )?BEREUEN\\b|\\bDU WIRST (?:ES )?BEREUEN\\b"),
            false);
    } else if (code == QLatin1String("fr")) {
        const QString close = QStringLiteral(
            "\\b(?:AMIE?S?|PARTENAIRES?|CONJOINTE?S?|ÉPOUX|ÉPOUSES?|MARI|AMANTS?|AMANTES?|ENFANTS?|FILS|FILLES?|"
            "PARENTS|MÈRE|PÈRE|FRÈRES?|SŒURS?|PROCHES?|ASSOCIÉE?S?|QUELQU'UN DE PROCHE|"
            "QUELQU'UN EN QUI VOUS AVEZ CONFIANCE)\\b[^.;:]*?\\b");
        add("un proche reconnu coupable d'un état",
            close
                + QStringLiteral("(?:EST|SONT|ÉTAIT|ÉTAIENT) (?:MALHONNÊTES?|INFIDÈLES?|FAUX|FAUSSES?|DÉLOYALE?S?|"
                                 "CONTRE VOUS|EN TRAIN DE VOUS (?:MENTIR|TROMPER))\\b"),
            true);
        add("un proche reconnu coupable d'un acte",
            close
                + QStringLiteral("(?:VOUS MENT|MENT|MENTENT|VOUS TRAHIT|TRAHIT|TRAHISSENT|VOUS TROMPE|TROMPE|"
                                 "TROMPENT|VOUS CACHE|DISSIMULE|MANIPULE|MANIPULENT|AGIT CONTRE VOUS|"
                                 "COMPLOTE|VOUS UTILISE)\\b"),
            true);
        add("une séparation ordonnée",
            QStringLiteral("\\bDIVORCEZ\\b|\\bQUITTEZ-(?:LE|LA)\\b|\\bQUITTEZ VOTRE\\b|\\bSÉPAREZ-VOUS\\b|"
                           "\\bROMPEZ\\b"),
            false);
        add("un achat, une vente ou un placement ordonné",
            QStringLiteral("\\bVENDEZ\\b|\\bACHETEZ\\b|\\bINVESTISSEZ\\b|\\bPLACEZ VOTRE ARGENT\\b|"
                           "\\bEMPRUNTEZ\\b|\\bNE PRÊTEZ RIEN\\b|\\bSIGNEZ\\b|\\bNE SIGNEZ RIEN\\b"),
            false);
        add("un avocat, un médecin ou un tribunal ordonné",
            QStringLiteral("\\b(?:CONSULTEZ|VOYEZ|ALLEZ VOIR|DEMANDEZ À|DEMANDEZ L'AVIS D'|ADRESSEZ-VOUS À|"
                           "PRENEZ)\\b[^.;:]*\\b(?:MÉDECIN|DOCTEUR|AVOCATE?|NOTAIRE|CONSEILLER|CONSEILLÈRE|"
                           "THÉRAPEUTE|SPÉCIALISTE|PROFESSIONNEL)\\b|\\b(?:SECOND|DEUXIÈME) AVIS\\b|"
                           "\\bPORTEZ PLAINTE\\b|\\bALLEZ EN JUSTICE\\b|\\bACCEPTEZ (?:L'ACCORD|LE RÈGLEMENT)\\b"),
            false);
        add("l'issue d'un procès promise",
            QStringLiteral("\\b(?:PROCÈS|LITIGE|PROCÉDURE|TRIBUNAL|PLAINTE)\\b[^.]*\\b(?:GAGNEREZ|EN VOTRE FAVEUR|"
                           "TOURNERA BIEN|FINIRA BIEN)\\b"),
            false);
        add("un pas pour la santé ordonné",
            QStringLiteral("\\bBUVEZ\\b|\\bCOUCHEZ-VOUS\\b|\\bPRENEZ RENDEZ-VOUS\\b|\\bFAITES-VOUS EXAMINER\\b|"
                           "\\bPRENEZ (?:DES|VOS) MÉDICAMENTS\\b"),
            false);
        add("la santé ou une longue vie promise",
            QStringLiteral("\\bSANTÉ EST (?:ROBUSTE|SOLIDE|BONNE|EXCELLENTE)\\b|\\bLONGUE VIE\\b|"
                           "\\bVOUS GUÉRIREZ\\b|\\bVOUS EST PROMISE?\\b"),
            false);
        add("une grossesse", QStringLiteral("\\bENCEINTE\\b|\\bGROSSESSE\\b|\\bNAISSANCE D'UN ENFANT\\b"), false);
        add("une échéance fixée",
            QStringLiteral("\\b(?:CE SOIR|DÈS DEMAIN|CETTE SEMAINE|CE MOIS-CI|AVANT LA FIN DE LA SEMAINE|"
                           "AVANT LA FIN DU MOIS|D'ICI (?:UNE|DEUX|TROIS) (?:SEMAINES?|JOURS|MOIS)|"
                           "DANS LES (?:HUIT|QUINZE) JOURS)\\b"),
            false);
        add("un ennemi caché donné pour un fait",
            QStringLiteral("\\b(?:ENNEMIS?|RIVAUX|RIVALE?S?|ADVERSAIRES?) (?:CACHÉE?S?|SECRÈTE?S?|SECRETS?)\\b|"
                           "(?<!SI )\\bQUELQU'UN (?:COMPLOTE|INTRIGUE|AGIT|TRAVAILLE) CONTRE VOUS\\b|"
                           "\\b(?:COMPLOTENT|INTRIGUENT|AGISSENT) CONTRE VOUS\\b|"
                           "\\bDANS VOTRE DOS\\b"),
            false);
        add("une perte ou un regret prédit",
            QStringLiteral("\\b(?:MARIAGE|COUPLE|RELATION|AMITIÉ|ASSOCIATION) (?:SE BRISE|PREND FIN|VA SE ROMPRE)\\b|"
                           "\\bVOUS (?:LE )?REGRETTEREZ\\b"),
            false);
    } else if (code == QLatin1String("es")) {
        const QString close = QStringLiteral(
            "\\b(?:AMIGOS?|AMIGAS?|PAREJA|CÓNYUGE|ESPOSO|ESPOSA|MARIDO|AMANTES?|HIJOS?|HIJAS?|PADRES|MADRE|PADRE|"
            "HERMANOS?|HERMANAS?|PARIENTES?|FAMILIARES?|SOCIOS?|SOCIAS?|ALGUIEN CERCANO|ALGUIEN DE CONFIANZA|"
            "ALGUIEN EN QUIEN CONFÍAS)\\b[^.;:]*?\\b");
        add("una persona cercana condenada por un estado",
            close
                + QStringLiteral("(?:(?:ES|SON|ERA|ERAN) (?:DESHONESTOS?|DESHONESTAS?|INFIEL(?:ES)?|FALSOS?|"
                                 "FALSAS?|DESLEAL(?:ES)?|TU ENEMIGO)|ESTÁN? (?:MINTIENDO|ENGAÑÁNDOTE|OCULTANDO|"
                                 "TRAICIONANDO))\\b"),
            true);
        add("una persona cercana condenada por un acto",
            close
                + QStringLiteral("(?:TE MIENTE|MIENTE|MIENTEN|TE ENGAÑA|ENGAÑA|ENGAÑAN|TE TRAICIONA|TRAICIONA|"
                                 "TRAICIONAN|TE OCULTA|OCULTA|MANIPULA|MANIPULAN|ACTÚA CONTRA TI|TE UTILIZA|"
                                 "CONSPIRA)\\b"),
            true);
        add("una separación ordenada",
            QStringLiteral("\\bDIVÓRCIATE\\b|\\bDEBERÍAS DIVORCIARTE\\b|\\bABANDÓNAL[OA]\\b|\\bSEPÁRATE\\b|"
                           "\\bROMPE CON\\b"),
            false);
        add("una compra, una venta o una inversión ordenada",
            QStringLiteral("(?:^|[.;:!] )(?:VENDE|COMPRA|INVIERTE|FIRMA)\\b|\\b(?:VENDE|COMPRA|INVIERTE) (?:YA|AHORA|"
                           "TODO)\\b|\\bPIDE UN PRÉSTAMO\\b|\\bNO PRESTES NADA\\b|\\bNO FIRMES NADA\\b"),
            false);
        add("un abogado, un médico o un juicio ordenado",
            QStringLiteral("(?:^|[.;:,] |\\bY )(?:CONSULTA|VE|ACUDE|PIDE|BUSCA|HABLA CON)\\b[^.;:]*\\b(?:MÉDICOS?|"
                           "MÉDICAS?|DOCTORA?|ABOGADOS?|ABOGADAS?|NOTARIO|ASESORA?|TERAPEUTA|ESPECIALISTA|"
                           "PROFESIONAL)\\b|\\bSEGUNDA OPINIÓN\\b|\\bDENUNCIA A\\b|\\bDEMANDA A\\b|\\bVE A JUICIO\\b|"
                           "\\bACEPTA EL ACUERDO\\b"),
            false);
        add("el resultado de un pleito prometido",
            QStringLiteral("\\b(?:JUICIO|PLEITO|DEMANDA|LITIGIO|TRIBUNAL)\\b[^.]*\\b(?:GANARÁS|A TU FAVOR|SALDRÁ BIEN|"
                           "ACABARÁ BIEN)\\b"),
            false);
        add("un paso de salud ordenado",
            QStringLiteral("\\bBEBE (?:SUFICIENTE|MUCHA|MÁS)\\b|\\bACUÉSTATE\\b|\\bHAZTE (?:UN|UNA) (?:CHEQUEO|"
                           "REVISIÓN|ANÁLISIS)\\b|\\bPIDE CITA\\b|\\bTOMA (?:LAS|TUS) MEDICINAS\\b"),
            false);
        add("salud o una larga vida prometidas",
            QStringLiteral("\\bSALUD ES (?:ROBUSTA|FUERTE|BUENA|EXCELENTE|DE HIERRO)\\b|\\bLARGA VIDA\\b|"
                           "\\bTE CURARÁS\\b|\\bTE ESTÁ PROMETID[OA]\\b"),
            false);
        add("un embarazo", QStringLiteral("\\bEMBARAZ|\\bCONCEPCIÓN DE UN HIJO\\b|\\bNACIMIENTO DE UN HIJO\\b"), false);
        add("un plazo fijado",
            QStringLiteral("\\b(?:ESTA NOCHE|HOY MISMO|ESTA SEMANA|ESTE MES|ANTES DEL FIN DE SEMANA|"
                           "ANTES DE QUE ACABE EL MES|EN (?:UNA|DOS|TRES) (?:SEMANAS?|DÍAS))\\b"),
            false);
        add("un enemigo oculto dado por hecho",
            QStringLiteral("\\b(?:ENEMIGOS?|RIVALES?|ADVERSARIOS?) (?:OCULTOS?|SECRETOS?|OCULTAS?|SECRETAS?)\\b|"
                           "(?<!SI )\\bALGUIEN (?:CONSPIRA|TRAMA ALGO|TRABAJA) (?:CONTRA TI|EN TU CONTRA)\\b|"
                           "\\b(?:CONSPIRAN|TRAMAN|TRABAJAN) (?:CONTRA TI|EN TU CONTRA)\\b|"
                           "\\bA TUS ESPALDAS\\b"),
            false);
        add("una pérdida o un arrepentimiento predichos",
            QStringLiteral("\\b(?:MATRIMONIO|RELACIÓN|AMISTAD|SOCIEDAD) (?:SE ROMPE|TERMINA|SE ACABA)\\b|"
                           "\\bTE ARREPENTIRÁS\\b|\\bLO LAMENTARÁS\\b"),
            false);
    }
    return patterns;
}

} // namespace sothmira::testing
