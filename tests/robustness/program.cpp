// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

#include "app/datadir.h"
#include "ui/look.h"
#include "ui/printersurface.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <random>

namespace sothmira::robustness {

const QList<DataFile> &dataFiles()
{
    static const QList<DataFile> files = [] {
        QList<DataFile> list;
        for (int card = 1; card <= 26; ++card)
            list.append({QStringLiteral("NX%1.GIF").arg(card), FileKind::CardPicture});
        list.append({QStringLiteral("Kemvar.gif"), FileKind::TablePicture});
        for (const char *name : {"Falcon.gif", "StonePanel.gif", "Goddess.gif", "Banner.gif"})
            list.append({QString::fromLatin1(name), FileKind::WindowPicture});
        // The splash's captions, drawn in English and in each translation.
        for (const char *caption : {"Label1", "Label2", "Label3"}) {
            list.append({QStringLiteral("splash-%1.png").arg(QLatin1String(caption)), FileKind::WindowPicture});
            list.append({QStringLiteral("splash-%1@2x.png").arg(QLatin1String(caption)), FileKind::WindowPicture});
            for (const char *language : {"es", "fr", "de"}) {
                list.append({QStringLiteral("splash-%1-%2.png").arg(QLatin1String(caption), QLatin1String(language)),
                             FileKind::WindowPicture});
                list.append({QStringLiteral("splash-%1-%2@2x.png").arg(QLatin1String(caption), QLatin1String(language)),
                             FileKind::WindowPicture});
            }
        }
        list.append({QStringLiteral("sothmira.png"), FileKind::Icon});
        for (const char *name : {"Oasis.mp3", "Rameses.mp3", "Sands_of_Time.mp3", "ShootingStar.mp3"})
            list.append({QString::fromLatin1(name), FileKind::Track});
        for (const char *name : {"Blue.ani", "Lace.ani", "NORMAL01.cur"})
            list.append({QString::fromLatin1(name), FileKind::Pointer});
        list.append({QStringLiteral("Isis.acs"), FileKind::Character});
        return list;
    }();
    return files;
}

QString faultName(Fault fault)
{
    switch (fault) {
    case Fault::Missing:
        return QStringLiteral("missing");
    case Fault::Empty:
        return QStringLiteral("empty");
    case Fault::TruncatedToHalf:
        return QStringLiteral("half");
    case Fault::RandomBytes:
        return QStringLiteral("random");
    }
    return {};
}

// Copies the data files into a folder of its own, so that damage() never touches the source. The
// folder counts as valid only after the last copy; the first failure leaves it partly filled and
// not valid.
DataFolder::DataFolder(const QString &source) : m_source(source)
{
    if (!m_dir.isValid())
        return;
    // Copied with the others but absent from dataFiles(), so a loop over that list does not damage
    // it.
    QStringList names{QStringLiteral("sothmira.data")};
    for (const DataFile &file : dataFiles())
        names.append(file.name);
    for (const QString &name : names) {
        if (!QFile::copy(QDir(source).filePath(name), filePath(name)))
            return;
    }
    m_valid = true;
}

QString DataFolder::filePath(const QString &name) const
{
    return QDir(m_dir.path()).filePath(name);
}

// Damages one file and keeps its bytes for restore(). The result tells whether the damage was
// done; the seed matters only for RandomBytes.
bool DataFolder::damage(const QString &name, Fault fault, quint64 seed)
{
    // There is room for the bytes of one file only, so the previous one must be put back before
    // they are replaced.
    restore();
    QFile file(filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_original = file.readAll();
    // The file has to be closed here because the random case opens it again in another mode, which
    // fails on an open QFile.
    file.close();
    // Noted before the damage is done, so restore() also repairs a file whose damage failed
    // halfway.
    m_damaged = name;
    switch (fault) {
    case Fault::Missing:
        return file.remove();
    case Fault::Empty:
        return file.resize(0);
    case Fault::TruncatedToHalf:
        // Whole-number division: 5 bytes become 2, and a single byte becomes none.
        return file.resize(m_original.size() / 2);
    case Fault::RandomBytes: {
        // The same seed gives the same bytes, so a failing run can be repeated. The size stays
        // that of the original; only the content changes.
        std::mt19937_64 generator(seed);
        QByteArray bytes(m_original.size(), Qt::Uninitialized);
        for (char &byte : bytes)
            byte = static_cast<char>(generator() & 0xFF);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        return file.write(bytes) == bytes.size();
    }
    }
    return false;
}

// Does nothing when no file is damaged, so it may be called at any time and more than once.
void DataFolder::restore()
{
    if (m_damaged.isEmpty())
        return;
    QFile file(filePath(m_damaged));
    // Opening for writing creates the file again if it was removed, and truncating clears whatever
    // the damage left in it.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(m_original);
    m_damaged.clear();
    m_original.clear();
}

// Time moves by being asked: each call is 0.37 seconds later than the last, however long the
// program really took. Past midnight it wraps, so 86399.9 is followed by about 0.27. One
// subtraction is enough because the step is far shorter than a day.
float SteppingClock::secondsSinceMidnight() const
{
    m_seconds += 0.37;
    if (m_seconds >= 86400.0)
        m_seconds -= 86400.0;
    return static_cast<float>(m_seconds);
}

Program::Setup::Setup()
{
    installFontSubstitutions();
    enterDataDir();
}

// services() hands out references and pointers to members of this object, and its lambdas keep
// "this". The members it names must therefore be declared before application, since declaration
// order decides construction order, and the object must stay where it was built.
Program::Program(EspeakSynthesizer &voice, const QString &configFolder, const ProgramOptions &options)
    : m_pdfFile(options.pdfFile), random(options.seed), mciProfile(configFolder), mci(mediaDevices, mciProfile),
      media(mci, mciProfile), agent(voice, speechOutput),
      journal(QDir(configFolder).filePath(QStringLiteral("journal.sqlite"))),
      journalDialogs(answeringDialogs(configFolder)), application(services(options))
{
}

Program::~Program() = default;

// Starts from the standard dialogs and replaces those that would wait for a person, so a run goes
// on without one.
JournalDialogs Program::answeringDialogs(const QString &configFolder)
{
    JournalDialogs dialogs = standardJournalDialogs();
    dialogs.confirm = [](QWidget *, const QString &) { return true; };
    // Only the file name of the suggestion is kept, so "/some/place/notes.txt" becomes
    // "export-notes.txt" in the configuration folder. The folder is captured by value because the
    // lambda outlives this call.
    dialogs.fileToSave = [configFolder](QWidget *, const QString &, const QString &suggested, const QString &) {
        return QDir(configFolder).filePath(QStringLiteral("export-") + QFileInfo(suggested).fileName());
    };
    dialogs.fileToOpen = [](QWidget *, const QString &, const QString &) { return QString(); };
    dialogs.tell = [](QWidget *, const QString &) {};
    return dialogs;
}

MainWindowServices Program::services(const ProgramOptions &options)
{
    // The two clocks are of different types, so one side is cast to the common base to let the
    // conditional yield a reference to either.
    Clock &clock = options.systemClock ? static_cast<Clock &>(systemClock) : steppingClock;
    auto printer = [this]() -> std::unique_ptr<PrintSurface> {
        // Counts each surface asked for, whether it goes to a printer or to the PDF file.
        ++m_prints;
        if (m_pdfFile.isEmpty())
            return std::make_unique<PrinterSurface>();
        return std::make_unique<PrinterSurface>(m_pdfFile);
    };
    // A person who is told the reading was not printed and declines the PDF.
    auto printProblem = [this](QWidget *, const QString &text) { m_printProblems << text; };
    auto pdfFileChoice = [](QWidget *, const QString &) { return QString(); };
    MainWindowServices services{random,   clock,        agent,        printer,      &media,
                                &cursors, &infoWindows, printProblem, pdfFileChoice};
    services.journal = &journal;
    services.journalProblem = [](QWidget *, const QString &) {};
    services.journalDialogs = &journalDialogs;
    return services;
}

// Starts the application, lets drive act once the event loop runs, and returns the exit code, or
// nothing if the program had not finished timeoutMs after drive returned.
std::optional<int> Program::run(const std::function<void()> &drive, int timeoutMs)
{
    m_finished = false;
    // Goes away when run() returns, taking the connection and any pending timer with it. Without
    // it a late timer could call a lambda whose captured locals are gone.
    QObject context;
    QObject::connect(&application, &Application::finished, &context, [this] { m_finished = true; });
    bool late = false;
    application.start();
    QTimer::singleShot(0, &context, [&] {
        drive();
        // What the last step asked for is still queued.
        QTimer::singleShot(timeoutMs, &context, [&] {
            if (m_finished)
                return;
            // Tells a timeout from a program that ends with -1 by itself.
            late = true;
            QCoreApplication::exit(-1);
        });
    });
    const int code = QApplication::exec();
    // Closing the last window may have asked the loop to end once more:
    // that request belongs to this run, not to the next.
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
    // With the loop ended, nothing else would carry out a pending deleteLater(), and such objects
    // would live on into the next run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (late)
        return std::nullopt;
    return code;
}

// Points the environment at a copy of the data and at scratch folders. On failure it returns null,
// with the reason in *why, and leaves the environment as it was. The caller keeps the returned
// folder for as long as the program reads its data from there.
std::unique_ptr<DataFolder> useScratchFolders(const QTemporaryDir &scratch, QString *why)
{
    const QString source = qEnvironmentVariable("SOTHMIRA_DATA_DIR");
    if (source.isEmpty() || !scratch.isValid()) {
        *why = QStringLiteral("SOTHMIRA_DATA_DIR names no data folder, or no scratch folder");
        return nullptr;
    }
    auto folder = std::make_unique<DataFolder>(source);
    if (!folder->isValid() || !QDir(scratch.path()).mkpath(QStringLiteral("data"))) {
        *why = QStringLiteral("cannot copy the data files of ") + source;
        return nullptr;
    }
    // Overwrites the variable the source was read from, so it must come after the copy.
    qputenv("SOTHMIRA_DATA_DIR", QFile::encodeName(folder->path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("config"))));
    return folder;
}

QStringList strangeWindows()
{
    static const char *const known[] = {
        "sothmira::Backdrop",      "sothmira::SplashScreen",     "sothmira::MainWindow",     "sothmira::MythWindow",
        "sothmira::InfoWindow",    "sothmira::CharacterWindow",  "sothmira::WordBalloon",    "QMenu",
        "sothmira::JournalWindow", "sothmira::StatisticsWindow", "sothmira::SpreadDesigner",
    };
    // The Journal menu's own dialogs, modal over the main window by intent.
    static const char *const knownDialogs[] = {"sothmira::ReadingEntryDialog", "sothmira::ReadingNotesDialog"};
    QStringList strange;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        const auto inherits = [window](const char *name) { return window->inherits(name); };
        if (std::any_of(std::begin(knownDialogs), std::end(knownDialogs), inherits))
            continue;
        const bool isKnown = std::any_of(std::begin(known), std::end(known), inherits);
        if (!isKnown || window->isModal())
            strange.append(QString::fromLatin1(window->metaObject()->className()) + u' ' + window->windowTitle());
    }
    return strange;
}

namespace {
// Kept outside the function because a message handler is a plain function pointer, and a lambda
// that captured this could not be one.
QtMessageHandler previousHandler = nullptr;
}

// Call it once: a second call would store this handler as its own predecessor, and it would then
// call itself without end.
void dropRoutineNotes()
{
    previousHandler = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            // Every popup and window brings the first; a click on what takes no
            // clicks (the disabled backdrop) the second.
            if (text.startsWith(QLatin1String("This plugin does not support"))
                || (text.startsWith(QLatin1String("Mouse event \""))
                    && text.endsWith(QLatin1String("not accepted by receiving widget"))))
                return;
            if (previousHandler)
                previousHandler(type, context, text);
        });
}

// Reads a seed in decimal, or in hexadecimal after "0x": "31" and "0x1F" give the same one. An
// unset variable or unreadable text leads to a random seed.
quint64 seedFromEnvironment(const char *name)
{
    const QByteArray text = qgetenv(name).trimmed();
    if (!text.isEmpty()) {
        bool ok = false;
        const quint64 seed = text.startsWith("0x") ? text.mid(2).toULongLong(&ok, 16) : text.toULongLong(&ok, 10);
        if (ok)
            return seed;
    }
    std::random_device device;
    // One draw holds 32 bits, so two are joined to fill the 64 of the seed.
    return (quint64(device()) << 32) ^ device();
}

} // namespace sothmira::robustness
