// SPDX-License-Identifier: GPL-3.0-or-later
#include "arguments.h"

#include "classgroups.h"
#include "classquantities.h"
#include "classsettings.h"
#include "classtable.h"
#include "datafolder.h"
#include "errors.h"
#include "levelsetting.h"
#include "periodtable.h"
#include "playername.h"
#include "supportgroups.h"
#include "wording.h"

#include <QCommandLineParser>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {
// A day given as AAAA-MM-JJ; a null day when it is not one.
QDate dayOf(const QString& text) {
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

// "--depuis 2026-02-30 : ce jour n'existe pas"; empty for a day that exists.
QString wrongDayText(const QString& option, const QString& text) {
    // The form only chooses the message: 2026-02-30 is well written but is no day, while
    // 30/02/2026 is not written as asked.
    static const QRegularExpression form(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    if (dayOf(text).isValid())
        return {};
    const QString why = form.match(text).hasMatch()
                            ? QStringLiteral("ce jour n'existe pas")
                            : QStringLiteral("une date s'écrit AAAA-MM-JJ, par exemple 2026-11-02");
    // In one pass, so that a "%3" in the typed text is not replaced.
    return QStringLiteral("--%1 « %2 » : %3").arg(option, text, why);
}

// Whether every argument was read as it stands: an option, its value or the folder.
// QCommandLineParser also reads "--pdf=x.pdf", "-hh", "--" and "-" (as the folder), which this
// program refuses.
bool readAsWritten(const QCommandLineParser& parser, const QList<QCommandLineOption>& valued,
                   QStringList arguments) {
    // Rebuilds the words the parser understood, to compare them with those typed.
    QStringList read = parser.positionalArguments();
    // Refuses "-", which the parser takes for a folder, and a word starting with a dash placed
    // after "--".
    if (std::ranges::any_of(read, [](const QString& folder) { return folder.startsWith(u'-'); }))
        return false;
    // optionNames repeats an option given several times, so repeats match here; parseArguments
    // refuses them later. The dashes are put back by length: one for a single letter, two for a
    // longer name.
    for (const QString& name : parser.optionNames())
        read.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    for (const QCommandLineOption& option : valued)
        read += parser.values(option);
    // Both lists are sorted because the parser does not keep how options, values and folder were
    // interleaved. "--pdf=x.pdf" comes back as "--pdf" and "x.pdf", two words against one, so the
    // lists differ.
    read.sort();
    arguments.sort();
    return read == arguments;
}

// "--help" or "-h" anywhere but as an option's value, whatever else is wrong.
bool helpAsked(const QCommandLineParser& parser, const QList<QCommandLineOption>& valued,
               const QStringList& arguments) {
    const auto asked = [](const QString& word) {
        return word == QLatin1String("--help") || word == QLatin1String("-h");
    };
    // Counts the help words that were taken as values. "--eleve --help" has one word and one
    // value, so no help is asked; "--eleve --help -h" has two words for one value, so it is.
    qsizetype values = 0;
    for (const QCommandLineOption& option : valued)
        values += std::ranges::count_if(parser.values(option), asked);
    return std::ranges::count_if(arguments, asked) > values;
}
} // namespace

// Reads the command line in one go: the parser splits the words, the mode is chosen, each value is
// copied, and the combinations are checked last. A refused command comes back as Mode::Wrong with
// its other fields still filled, and with a problem text when a day is to blame.
Arguments parseArguments(int argc, char** argv) {
    QStringList words;
    // The program's name is kept because the parser expects it first; mid(1) drops it for the
    // checks on what was typed.
    for (int i = 0; i < argc; ++i)
        words.append(QFile::decodeName(argv[i]));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption csv(QStringLiteral("csv"));
    const QCommandLineOption quantities(QStringLiteral("quantites"));
    const QCommandLineOption groups(QStringLiteral("groupes"));
    const QCommandLineOption week(QStringLiteral("semaine"));
    const QCommandLineOption wholePeriod(QStringLiteral("toute-la-periode"));
    const QCommandLineOption from(QStringLiteral("depuis"), {}, QStringLiteral("AAAA-MM-JJ"));
    const QCommandLineOption to(QStringLiteral("jusqu-au"), {}, QStringLiteral("AAAA-MM-JJ"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), {}, QStringLiteral("FICHIER"));
    const QCommandLineOption pupil(QStringLiteral("eleve"), {}, QStringLiteral("NOM"));
    const QCommandLineOption parents(QStringLiteral("parents"));
    const QCommandLineOption level(QStringLiteral("niveau"), {}, QStringLiteral("N"));
    const QCommandLineOption className(QStringLiteral("classe"), {}, QStringLiteral("NOM"));
    const QCommandLineOption teacher(QStringLiteral("enseignant"), {}, QStringLiteral("NOM"));
    const QCommandLineOption year(QStringLiteral("annee"), {}, QStringLiteral("AAAA-AAAA"));
    // Must list each option that takes a value: one left out would have its value missing from
    // readAsWritten, and every command using it would be refused.
    const QList<QCommandLineOption> valued{from, to, pdf, pupil, level, className, teacher, year};
    QCommandLineParser parser;
    // An option added here also belongs in the checks below, which name the options one by one.
    parser.addOptions({help, csv, quantities, groups, week, wholePeriod, from, to, pdf, pupil,
                       parents, level, className, teacher, year});
    // parse only returns whether it succeeded, where process would print the error and leave the
    // program, so the caller decides what to show. The second check runs only on a successful
    // parse.
    const bool parsed = parser.parse(words) && readAsWritten(parser, valued, words.mid(1));

    Arguments arguments;
    // Looked at before anything else, so help is shown even when the rest of the command is wrong;
    // the other fields then keep their defaults.
    if (helpAsked(parser, valued, words.mid(1))) {
        arguments.mode = Arguments::Mode::Help;
        return arguments;
    }
    const QList<QCommandLineOption> classOptions{className, teacher, year};
    // One of the three class options is enough to make this a class command.
    const bool classGiven =
        std::ranges::any_of(classOptions, [&](const auto& o) { return parser.isSet(o); });
    // The first match wins, even in a mixed command: --csv with --pdf gives Pdf here, and the
    // checks below then refuse it.
    arguments.mode = classGiven            ? Arguments::Mode::Class
                     : parser.isSet(level) ? Arguments::Mode::Level
                     : parser.isSet(pdf)   ? Arguments::Mode::Pdf
                     : parser.isSet(csv)   ? Arguments::Mode::Csv
                                           : Arguments::Mode::Window;
    arguments.quantities = parser.isSet(quantities);
    arguments.groups = parser.isSet(groups);
    arguments.week = parser.isSet(week);
    arguments.wholePeriod = parser.isSet(wholePeriod);
    // An option left out and a day that does not exist both give a null day; dayGiven tells them
    // apart below.
    arguments.period = {dayOf(parser.value(from)), dayOf(parser.value(to))};
    arguments.pdf = parser.value(pdf);
    arguments.pupil = parser.value(pupil);
    arguments.parents = parser.isSet(parents);
    arguments.level = parser.value(level);
    // Keeps an option left out apart from one given an empty value: the first leaves the class's
    // word as it was, the second erases it.
    const auto given = [&](const QCommandLineOption& option) {
        return parser.isSet(option) ? std::optional(parser.value(option)) : std::nullopt;
    };
    arguments.className = given(className);
    arguments.teacher = given(teacher);
    arguments.schoolYear = given(year);
    const QStringList folders = parser.positionalArguments();
    // A second folder is refused below; with none, the default folder stays.
    if (!folders.isEmpty())
        arguments.folder = folders.first();

    // Counts by the first name, which is enough since the options checked with it have a single
    // name.
    const auto once = [&](const QCommandLineOption& option) {
        return parser.optionNames().count(option.names().first()) <= 1;
    };
    // A day left out is fine; a day given must exist.
    const auto dayGiven = [&](const QCommandLineOption& option) {
        return !parser.isSet(option) || dayOf(parser.value(option)).isValid();
    };
    // One page at a time: a pupil's, the parents', the class per quantity, the groups or the
    // week's.
    const int pdfPages = int(parser.isSet(pupil)) + int(parser.isSet(parents)) +
                         int(parser.isSet(quantities)) + int(parser.isSet(groups)) +
                         int(parser.isSet(week));
    // An empty name would fall through to the whole class.
    const bool pupilNamed = !parser.isSet(pupil) || !arguments.pupil.isEmpty();
    // A page option needs --pdf, except that --quantites and --groupes also go with --csv, and
    // --eleve with --niveau. Since --niveau needs --eleve, adding --groupes or --semaine to it
    // makes two pages and fails here, which is why levelRight does not name them.
    // --toute-la-periode has a meaning with --groupes alone.
    const bool right =
        parsed && folders.size() <= 1 && pupilNamed &&
        std::ranges::all_of(QList{csv, quantities, groups, week, wholePeriod, from, to, pdf, pupil,
                                  parents, level, className, teacher, year},
                            once) &&
        (!arguments.wholePeriod || arguments.groups) && dayGiven(from) && dayGiven(to) &&
        !(parser.isSet(csv) && parser.isSet(pdf)) && pdfPages <= 1 &&
        (pdfPages == 0 || arguments.mode == Arguments::Mode::Pdf ||
         ((arguments.quantities || arguments.groups) && arguments.mode == Arguments::Mode::Csv) ||
         arguments.mode == Arguments::Mode::Level);
    // A level is set for one pupil, and is nothing else.
    const bool levelRight = !parser.isSet(level) ||
                            (parser.isSet(pupil) &&
                             std::ranges::none_of(QList{csv, quantities, from, to, pdf, parents},
                                                  [&](const auto& o) { return parser.isSet(o); }));
    // The class's words are kept, and nothing else is done.
    const bool classRight =
        !classGiven || std::ranges::none_of(QList{csv, quantities, groups, week, wholePeriod, from,
                                                  to, pdf, pupil, parents, level},
                                            [&](const auto& o) { return parser.isSet(o); });
    // Replaces the mode chosen above, so one failed check is enough to refuse the command.
    if (!right || !levelRight || !classRight)
        arguments.mode = Arguments::Mode::Wrong;
    // Words the first wrong day, --depuis before --jusqu-au. A day given twice is left out: value
    // would return just the last one, and the repeat is already refused.
    for (const QCommandLineOption& day : {from, to})
        if (parsed && arguments.problem.isEmpty() && parser.isSet(day) && once(day))
            arguments.problem = wrongDayText(day.names().first(), parser.value(day));
    return arguments;
}

QString usageText() {
    return QStringLiteral(
        "Usage : constellation-suivi [DOSSIER]\n"
        "        constellation-suivi --csv [DOSSIER]\n"
        "        constellation-suivi --csv --quantites [DOSSIER]\n"
        "        constellation-suivi --pdf FICHIER.pdf [--eleve NOM | --parents] [DOSSIER]\n"
        "        constellation-suivi --pdf FICHIER.pdf --quantites [DOSSIER]\n"
        "        constellation-suivi --csv --groupes [--toute-la-periode] [DOSSIER]\n"
        "        constellation-suivi --pdf FICHIER.pdf --groupes [--toute-la-periode] [DOSSIER]\n"
        "        constellation-suivi --pdf FICHIER.pdf --semaine [DOSSIER]\n"
        "        constellation-suivi --niveau N --eleve NOM [DOSSIER]\n"
        "        constellation-suivi [--classe NOM] [--enseignant NOM] [--annee AAAA-AAAA]\n"
        "                            [DOSSIER]\n"
        "\n"
        "Montre les résultats de la classe enregistrés par Constellation dans DOSSIER,\n"
        "le dossier Eleves (par défaut ./Eleves). Rien n'y est écrit, sauf le niveau\n"
        "qu'on donne à un élève avec --niveau, les groupes imprimés ou exportés\n"
        "(Eleves/Suivi/groupes.csv) et ce que disent de la classe --classe,\n"
        "--enseignant et --annee (dans Eleves/Suivi/classe.conf).\n"
        "\n"
        "  --csv                  écrit le tableau de la classe en CSV sur la sortie standard\n"
        "  --quantites            avec --csv ou --pdf : la classe par quantité au lieu du tableau\n"
        "  --groupes              avec --csv ou --pdf : les groupes de soutien\n"
        "  --semaine              avec --pdf : la page de la semaine (du lundi à aujourd'hui)\n"
        "  --toute-la-periode     avec --groupes : sur toute la période (quatre semaines de jeu\n"
        "                         au plus) plutôt que sur les deux dernières semaines de jeu\n"
        "  --pdf FICHIER.pdf      écrit le tableau de la classe en PDF, sans fenêtre\n"
        "  --eleve NOM            avec --pdf : la page de cet élève ; avec --niveau : l'élève\n"
        "  --parents              avec --pdf : une page par élève pour les parents\n"
        "  --niveau N             avec --eleve : le niveau (1 à 12) de la prochaine série\n"
        "  --depuis AAAA-MM-JJ    ne compte que les séries jouées depuis ce jour (inclus)\n"
        "  --jusqu-au AAAA-MM-JJ  ne compte que les séries jouées jusqu'à ce jour (inclus)\n"
        "  --classe NOM           le nom de la classe, en tête des pages imprimées\n"
        "  --enseignant NOM       le nom de l'enseignant(e), en tête des pages imprimées\n"
        "  --annee AAAA-AAAA      l'année scolaire, en tête des pages imprimées\n"
        "                         (une valeur vide efface ce qui était noté)\n"
        "  --help                 affiche cette aide\n");
}

void complain(const QString& message) {
    // Converted to the system's encoding for the terminal; the temporary bytes live until fputs
    // returns.
    std::fputs(
        (QStringLiteral("constellation-suivi : ") + message + u'\n').toLocal8Bit().constData(),
        stderr);
}

bool checkFolder(const QString& folder) {
    // The results folder is worked out from the folder typed, and it is the one tested.
    const QString dataFolder = dataFolderOf(folder);
    switch (folderAccess(dataFolder)) {
    case FolderAccess::Missing:
        // Names the folder as typed, which the teacher can recognize; the next case names the
        // results folder, the one that cannot be read.
        complain(QStringLiteral("le dossier « %1 » n'existe pas ou ne contient pas %2")
                     .arg(folder, kResultsFolderName));
        return false;
    case FolderAccess::Unreadable:
        complain(QStringLiteral("le dossier « %1 » ne peut pas être lu").arg(dataFolder));
        return false;
    case FolderAccess::Listable:
        break;
    }
    return true;
}

int groupDays(const Arguments& arguments) {
    // The number of days of play that the groups look back over: the longer reach goes with
    // --toute-la-periode.
    return arguments.wholePeriod ? kAdviceDays : kGroupDays;
}

void noteGroupsOrSay(const QString& dataFolder, const QList<SupportGroup>& groups) {
    // A failure is told on stderr and goes no further: the groups were already delivered, so the
    // command still succeeds.
    try {
        noteGroups(dataFolder, groups);
    } catch (const AppError& error) {
        complain(QStringLiteral("les groupes n'ont pas pu être notés dans groupes.csv : ") +
                 faultText(error));
    }
}

int writeClassCsv(const Arguments& arguments) {
    // Checked before any reading, so a wrong folder gives a message rather than an empty table.
    // The result is the program's exit code: 0 when all was written, 1 otherwise.
    if (!checkFolder(arguments.folder))
        return 1;
    const QString dataFolder = dataFolderOf(arguments.folder);
    const Period& period = arguments.period;
    // Kept in a variable because the groups serve twice: for the CSV, then for the note of what
    // was exported.
    ClassGroups groups;
    if (arguments.groups)
        groups = readClassGroups(dataFolder, period, groupDays(arguments));
    // Only the table asked for is read; without --groupes or --quantites it is the class's, kept
    // to the period.
    const QByteArray csv = arguments.groups ? groupsCsv(groups)
                           : arguments.quantities
                               ? quantitiesCsv(readClassQuantities(dataFolder, period))
                               : classCsv(classTableIn(dataFolder, period));
#ifdef _WIN32
    // The bytes as they are: Windows' text mode would turn each CRLF into CR CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // fwrite may leave bytes in the buffer, so a full disk or a closed pipe can show up at the
    // flush alone: both must succeed.
    const bool written =
        std::fwrite(csv.constData(), 1, csv.size(), stdout) == static_cast<size_t>(csv.size()) &&
        std::fflush(stdout) == 0;
    // Noted after the whole CSV has gone out, so an export that failed is not recorded as made.
    if (written && arguments.groups)
        noteGroupsOrSay(dataFolder, groups.groups);
    return written ? 0 : 1;
}

int setClassCommand(const Arguments& arguments) {
    // Checked before the folder is touched. An empty year passes, as it erases the one noted; any
    // other is judged after classText, the form in which it is stored.
    if (arguments.schoolYear && !arguments.schoolYear->isEmpty() &&
        !isSchoolYear(classText(*arguments.schoolYear))) {
        complain(QStringLiteral("« %1 » n'est pas une année scolaire : écrivez par exemple "
                                "2026-2027")
                     .arg(*arguments.schoolYear));
        return 1;
    }
    if (!checkFolder(arguments.folder))
        return 1;
    const QString path = classSettingsPath(dataFolderOf(arguments.folder));
    // The settings already kept are read first, so that the options not given are written back
    // unchanged.
    ClassSettings settings = readClassSettings(path);
    // No value leaves the kept word alone; an empty one replaces it.
    const auto take = [](QString& kept, const std::optional<QString>& given) {
        if (given)
            kept = classText(*given);
    };
    take(settings.className, arguments.className);
    take(settings.teacher, arguments.teacher);
    take(settings.schoolYear, arguments.schoolYear);
    // The three words are written together at the end; if that fails, the message gives the path
    // and the cause, and the exit code is 1.
    try {
        writeClassSettings(path, settings);
    } catch (const AppError& error) {
        complain(QStringLiteral("impossible d'écrire « %1 » : %2").arg(path, faultText(error)));
        return 1;
    }
    return 0;
}

int setLevelCommand(const Arguments& arguments) {
    // The level is kept as text until here, so that the message can quote what was typed.
    const std::optional<int> level = teacherLevel(arguments.level);
    if (!level) {
        complain(wrongLevelText(arguments.level));
        return 1;
    }
    if (!checkFolder(arguments.folder))
        return 1;
    const QString dataFolder = dataFolderOf(arguments.folder);
    // A mistyped name stops here, before changeLevel is called for a pupil who has no file.
    if (!playerFileExists(dataFolder, arguments.pupil)) {
        complain(QStringLiteral("pas d'élève « %1 » dans le dossier « %2 »")
                     .arg(arguments.pupil, arguments.folder));
        return 1;
    }
    const LevelChange change =
        changeLevel(dataFolder, arguments.pupil, *level, QDateTime::currentDateTime());
    // A problem goes to stderr and fails the command.
    if (!change.problem.isEmpty()) {
        complain(change.problem);
        return 1;
    }
    // A level left as it was is no failure: the message goes to stdout and the exit code stays 0.
    if (!change.unchanged.isEmpty())
        std::fputs((change.unchanged + u'\n').toLocal8Bit().constData(), stdout);
    return 0;
}
