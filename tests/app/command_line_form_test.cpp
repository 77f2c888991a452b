// SPDX-License-Identifier: GPL-3.0-or-later
// The command line and the window are two faces of one core: what the
// command line writes for a setup is what the window writes for it.
#include <sstream>

#include "app/piano_roll.h"
#include "cli/headless.h"
#include "form_fixture.h"
#include "render/render.h"
#include "score/setup.h"

namespace sonorix::testing {
namespace {

using cli::Mode;
using cli::Options;
using cli::Timing;

class CommandLineFormTest : public FormFixture {
protected:
    // The window's export of the loaded data under a settings file, through
    // its menu command; an empty result when it wrote no file.
    QByteArray WindowExport(const QString& settings, QAction* command, const QString& name) {
        if (!settings.isEmpty()) {
            dialogs_.fileAnswers = {settings};
            ui().AcLoad->trigger();
        }
        const QString out = dir_.filePath(name);
        dialogs_.fileAnswers = {out};
        command->trigger();
        return QFile::exists(out) ? readFile(out) : QByteArray();
    }

    QByteArray CommandLineExport(const Options& options, std::string& err) {
        std::ostringstream out, errors;
        cli::RunHeadless(env_.synth, options, out, errors, false);
        err = errors.str();
        const QString file = QString::fromStdString(options.output.string());
        return QFile::exists(file) ? readFile(file) : QByteArray();
    }
};

TEST_F(CommandLineFormTest, TheStartUpSetupIsWhatTheWindowShows) { EXPECT_EQ(form_->ReadSetup(), StartupSetup()); }

TEST_F(CommandLineFormTest, BothExportsWriteWhatTheWindowWrites) {
    sonorix::Setup tables = StartupSetup();
    tables.voices[0].useDurationTable = tables.voices[0].useInstrumentTable = tables.voices[0].useVolumeTable = true;
    tables.voices[0].range = {3, 400, 7, 11, -5};
    sonorix::Setup odd = StartupSetup();
    odd.voices[0].tables[mkNote] = {"a=C2", "E=G#6", "\xC3\xA9=B1", "1=zz", "2=C11"};  // é, a bad name, a note above 127
    odd.voices[0].instrumentConstant = -1;
    odd.voices[0].volumeConstant = 300;
    odd.voices[0].range = {-2, 2000, 1, 1, 1};
    sonorix::Setup full = StartupSetup();
    full.voices[0].range.noteTo = 20000;
    struct Case {
        const char* name;
        sonorix::Setup setup;
        QByteArray data;
    };
    const Case cases[] = {
        {"StartUp", StartupSetup(), "3.14159265358979323846\r\n2643383279"},
        {"Tables", tables, QByteArray(1000, '7') + "0123456789"},
        {"Odd", odd, "abcE\xE9\xC9 12\r\n\r\nAE"},
        {"BufferFull", full, QByteArray(20000, '5')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString data = writeFile(QStringLiteral("%1.txt").arg(c.name), c.data);
        const QString settings = dir_.filePath(QStringLiteral("%1.314").arg(c.name));
        SaveSetup(settings.toStdString(), c.setup);
        form_->LoadData(data);
        for (const bool heard : {false, true}) {
            dialogs_.errors.clear();
            const QByteArray window =
                WindowExport(settings, heard ? ui().AcExportMidiHeard : ui().AcExportMidi,
                             QStringLiteral("%1-%2-window.mid").arg(c.name).arg(heard));
            Options o;
            o.mode = Mode::Export;
            o.data = data.toStdString();
            o.settings = settings.toStdString();
            o.output = dir_.filePath(QStringLiteral("%1-%2-cli.mid").arg(c.name).arg(heard)).toStdString();
            o.timing = heard ? Timing::Heard : Timing::Fixed;
            o.quiet = true;  // the odd table lines are named otherwise
            std::string err;
            const QByteArray commandLine = CommandLineExport(o, err);
            EXPECT_EQ(window, commandLine) << (heard ? "heard" : "fixed");
            const bool fails = !heard && std::string(c.name) == "BufferFull";
            EXPECT_EQ(window.isEmpty(), fails);
            EXPECT_EQ(dialogs_.errors, fails ? QStringList{"Out of buffer (102400)!"} : QStringList{});
            EXPECT_EQ(err, fails ? "sonorix: Out of buffer (102400)!\n" : "");
        }
    }
}

TEST_F(CommandLineFormTest, StartFilesOpenInTheWindow) {
    sonorix::Setup s = StartupSetup();
    s.voices[0].durationConstant = 99;
    s.voices[0].range.noteTo = 40;
    const QString settings = dir_.filePath("start.314");
    SaveSetup(settings.toStdString(), s);
    Options o;
    o.settings = settings.toStdString();
    o.data = writeFile("start.txt", "0123").toStdString();
    o.from = 2;
    o.soundFont = DefaultSoundFontFile();
    form_->OpenStartFiles(o);
    EXPECT_EQ(ui().EditSoundFont->text().toStdString(), DefaultSoundFontFile().string());
    EXPECT_EQ(ui().EditDuration->text(), "99");
    EXPECT_EQ(ui().EditNoteFrom->text(), "2");
    EXPECT_EQ(ui().EditNoteTo->text(), "40");
    EXPECT_EQ(form_->DataSize(), 6);
    EXPECT_EQ(ui().LabelDataFile->text(), "start.txt");
    EXPECT_TRUE(dialogs_.errors.isEmpty());

    Options missing;
    missing.settings = dir_.filePath("missing.314").toStdString();
    form_->OpenStartFiles(missing);
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_TRUE(dialogs_.errors[0].startsWith("Cannot open settings file ")) << dialogs_.errors[0].toStdString();
    EXPECT_EQ(ui().EditDuration->text(), "99");  // the setup stays
}

TEST_F(CommandLineFormTest, ARecipeOpensAsTheSetupAndDataThatMadeIt) {
    sonorix::Setup s = StartupSetup();
    s.voices.push_back(AddedVoice(1));
    s.voices[0].durationConstant = 120;
    s.voices[1].range.noteTo = 30;
    const QString settings = dir_.filePath("made.314");
    SaveSetup(settings.toStdString(), s);
    Options o;
    o.mode = Mode::Export;
    o.data = writeFile("made.txt", "31415926535897932384626433").toStdString();
    o.settings = settings.toStdString();
    o.timing = Timing::Heard;
    o.from = 3;
    o.quiet = true;
    o.output = dir_.filePath("made.mid").toStdString();
    sonorix::Setup run = s;
    for (VoiceSetup& v : run.voices) v.range.noteFrom = 3;
    std::string err;
    const QByteArray made = CommandLineExport(o, err);
    ASSERT_FALSE(made.isEmpty()) << err;

    // Opened as a start file and dropped alike (OpenFile): the window then
    // writes the very file again, recipe and all.
    for (const bool start : {true, false}) {
        SCOPED_TRACE(start ? "start file" : "opened");
        form_->ApplySetup(StartupSetup());
        if (start) {
            Options open;
            open.recipe = o.output;
            form_->OpenStartFiles(open);
        } else {
            form_->OpenFile(QString::fromStdString(o.output.string()));
        }
        EXPECT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join('\n').toStdString();
        EXPECT_EQ(form_->ReadSetup(), run);
        EXPECT_EQ(ui().LabelDataFile->text(), "made.txt");
        EXPECT_EQ(form_->findChild<TPianoRoll*>()->currentPosition(), 3);
        EXPECT_EQ(WindowExport({}, ui().AcExportMidiHeard, "again.mid"), made);
    }

    // Data gone: the user is asked for it, and a file of other bytes is refused.
    QFile::remove(QString::fromStdString(o.data->string()));
    const QString other = writeFile("other.txt", "2718281828");
    dialogs_.fileAnswers = {other};
    form_->ApplySetup(StartupSetup());
    form_->OpenFile(QString::fromStdString(o.output.string()));
    ASSERT_EQ(dialogs_.errors.size(), 2);
    EXPECT_TRUE(dialogs_.errors[0].contains("made.txt")) << dialogs_.errors[0].toStdString();
    EXPECT_TRUE(dialogs_.errors[1].contains("other.txt")) << dialogs_.errors[1].toStdString();
    EXPECT_EQ(form_->ReadSetup(), StartupSetup()) << "nothing changes";
}

}  // namespace
}  // namespace sonorix::testing
