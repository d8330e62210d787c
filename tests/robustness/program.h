// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/application.h"
#include "core/randomsource.h"
#include "journal/journal.h"
#include "media/mciprofile.h"
#include "media/mciservice.h"
#include "media/mediacommands.h"
#include "sound/espeaksynthesizer.h"
#include "sound/mp3device.h"
#include "sound/voiceoutput.h"
#include "ui/infowindows.h"
#include "ui/isischaracter.h"
#include "ui/journalwindow.h"
#include "ui/pointerthemes.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

namespace sothmira::robustness {

// Every file the program reads from its data folder.
enum class FileKind { CardPicture, TablePicture, WindowPicture, Icon, Track, Pointer, Character };
struct DataFile {
    QString name;
    FileKind kind;
};
[[nodiscard]] const QList<DataFile> &dataFiles();

enum class Fault { Missing, Empty, TruncatedToHalf, RandomBytes };
inline constexpr Fault AllFaults[] = {Fault::Missing, Fault::Empty, Fault::TruncatedToHalf, Fault::RandomBytes};
[[nodiscard]] QString faultName(Fault fault);

// A scratch copy of the built data folder. One file at a time may be
// damaged; restore() puts its bytes back.
class DataFolder {
public:
    // Copies the files of dataFiles() and the folder marker from `source`.
    explicit DataFolder(const QString &source);
    [[nodiscard]] bool isValid() const { return m_valid; }
    [[nodiscard]] QString path() const { return m_dir.path(); }
    [[nodiscard]] QString source() const { return m_source; }
    [[nodiscard]] QString filePath(const QString &name) const;
    // The file damaged now; empty when the folder is whole.
    [[nodiscard]] QString damagedFile() const { return m_damaged; }

    bool damage(const QString &name, Fault fault, quint64 seed);
    void restore();

private:
    QTemporaryDir m_dir;
    QString m_source;
    bool m_valid = false;
    QString m_damaged;
    QByteArray m_original;
};

// A clock that moves on by a fixed step at every reading, so that a run can
// be replayed exactly.
class SteppingClock final : public Clock {
public:
    [[nodiscard]] float secondsSinceMidnight() const override;

private:
    mutable double m_seconds = 36000.25;
};

struct ProgramOptions {
    quint64 seed = 1;
    // The real time of day, as the program has it; else a stepping clock.
    bool systemClock = true;
    // Print into this PDF file; empty: the system's default printer.
    QString pdfFile;
};

// The program as its main() puts it together, with its working directory
// on the data folder named by SOTHMIRA_DATA_DIR. The voice is the caller's:
// the speech library keeps one state for the whole process.
class Program {
    // What main() does before it makes anything.
    struct Setup {
        Setup();
    };
    Setup m_setup;
    QString m_pdfFile;
    int m_prints = 0;
    QStringList m_printProblems;
    bool m_finished = false;

public:
    Program(EspeakSynthesizer &voice, const QString &configFolder, const ProgramOptions &options);
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Starts the program on its splash and runs its event loop until the
    // program ends it; `drive` runs inside the loop as a person would use
    // the program. Returns the loop's exit code, or nothing when the
    // program had not ended `timeoutMs` after `drive` returned or began.
    std::optional<int> run(const std::function<void()> &drive, int timeoutMs);
    [[nodiscard]] bool finished() const { return m_finished; }

    MixingRandomSource random;
    SystemClock systemClock;
    SteppingClock steppingClock;
    MciProfile mciProfile;
    SystemMediaDevices mediaDevices;
    MciCommandService mci;
    MediaCommands media;
    VoiceOutput speechOutput;
    IsisCharacter agent;
    PointerThemes cursors;
    InfoWindows infoWindows;
    // A real journal in the program's own folder, and a person who answers
    // its questions: yes to deleting, a file in that folder for every
    // export, no file to import.
    Journal journal;
    JournalDialogs journalDialogs;
    Application application;

    [[nodiscard]] int printCount() const { return m_prints; }
    // What the program said when a print failed.
    [[nodiscard]] const QStringList &printProblems() const { return m_printProblems; }
    [[nodiscard]] QString pdfFile() const { return m_pdfFile; }

private:
    MainWindowServices services(const ProgramOptions &options);
    static JournalDialogs answeringDialogs(const QString &configFolder);
};

// A scratch copy of the data folder named by SOTHMIRA_DATA_DIR, made the
// program's data folder, with nothing of the user's own (no character of
// theirs, no settings): their folders lie in `scratch`. Null, with `why`
// said, when the copy cannot be made.
[[nodiscard]] std::unique_ptr<DataFolder> useScratchFolders(const QTemporaryDir &scratch, QString *why);

// The visible top-level windows that the program never opens: dialogs,
// message boxes, anything unknown. Empty when all is well.
[[nodiscard]] QStringList strangeWindows();

// Drops the notes that come with every popup and window on the offscreen
// platform (it cannot grab the keyboard or raise a window) and with every
// click that nothing takes, so that whatever else is said stands out. Call
// it after the test framework has put up its own message handler.
void dropRoutineNotes();

// A seed from the environment variable `name` (decimal or 0x hex), else a
// fresh one.
[[nodiscard]] quint64 seedFromEnvironment(const char *name);

} // namespace sothmira::robustness
