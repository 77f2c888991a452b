// SPDX-License-Identifier: GPL-3.0-or-later
// File → Presets and files dropped on the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>
#include <filesystem>
#include <ostream>
#include <vector>

#include "app/tform1.h"
#include "form_fixture.h"
#include "score/setup.h"
#include "settings/presets.h"
#include "smf/midi_file.h"
#include "ui_TForm1.h"
#include "preset_param_name.h"

namespace sonorix {

// Checks the presets menu, the loading of each preset followed by an export of pi, and the
// dropping of files on the window and its fields. The preset tests take their cases from the
// presets folder of the build, so a preset added there is tested without a change here. The drop
// tests write their own small files and send the drag events by hand. Preset's PrintTo stands
// outside the unnamed namespace because googletest looks it up in the namespace of the type it
// prints.
void PrintTo(const Preset& p, std::ostream* os) { *os << p.file.filename().string(); }

namespace {

const std::filesystem::path kPresets = std::filesystem::path(SONORIX_BUILD_DIR) / "bin" / "presets";

TEST(PresetsMenu, ListsEveryPresetByNameWithItsDescription) {
    testing::FakeEnvironment env;
    TForm1 form(env.deps());
    QStringList shown, expected;
    for (const QAction* a : form.ui()->Presets1->actions()) shown << a->text() + " | " + a->toolTip();
    for (const Preset& p : ListPresets(kPresets))
        expected << QString::fromStdString(p.name) + " | " + QString::fromStdString(p.description);
    // Both lists come from the same folder, so if it were empty they would still be equal. The
    // minimum count keeps that from passing.
    EXPECT_GE(expected.size(), 8);
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(form.ui()->Presets1->isEnabled());
}

TEST(PresetsMenu, IsDisabledWithoutPresets) {
    testing::FakeEnvironment env;
    FormDependencies deps = env.deps();
    // Changed before the form is built, since the menu is checked straight after construction.
    deps.presetsFolder = kPresets / "absent";
    TForm1 form(deps);
    EXPECT_TRUE(form.ui()->Presets1->actions().isEmpty());
    EXPECT_FALSE(form.ui()->Presets1->isEnabled());
}

// The fixture is already a googletest Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class PresetInWindow : public testing::FormFixture, public ::testing::WithParamInterface<Preset> {
protected:
    struct Notes {
        int count = 0;
        int silent = 0;  // note ons of velocity 0, which would be note offs
    };
    // Queues the file name as the dialog's answer before triggering the command, then reads the
    // written file back and counts its note ons.
    Notes exported(QAction* command, const QString& name) {
        const QString file = dir_.filePath(name);
        dialogs_.fileAnswers << file;
        command->trigger();
        TMidiFile midi;
        midi.LoadFromFile(file.toStdString());
        Notes notes;
        midi.ForEachEvent([&](const MidiFileEvent& e) {
            // The low four bits of the status are the channel, so masking them finds note ons on
            // any channel: 0x93 counts as 0x90.
            if ((e.status & 0xF0) != 0x90) return;
            ++notes.count;
            if (e.data[1] == 0) ++notes.silent;
        });
        return notes;
    }
};

// Choosing a preset applies its file as Load settings does, but without a
// Stop; then pi exports with a sounding note for every digit of the range
// (all but the ".").
TEST_P(PresetInWindow, LoadsAsSettingsAndExportsPi) {
    const Preset& preset = GetParam();
    form_->setAppPath(QStringLiteral(SONORIX_BUILD_DIR "/bin/"));
    ui().AcLoad1->trigger();
    QAction* entry = nullptr;
    for (QAction* a : ui().Presets1->actions())
        if (a->text() == QString::fromStdString(preset.name)) entry = a;
    ASSERT_NE(entry, nullptr);
    // Chosen while Play runs, a preset leaves the run playing, to be heard.
    ui().AcPlay->trigger();
    entry->trigger();
    EXPECT_TRUE(form_->playing());
    ui().AcStop->trigger();
    settle();

    const sonorix::Setup setup = LoadSetup(preset.file);
    EXPECT_EQ(SettingsFromSetup(form_->ReadSetup()), SettingsFromSetup(setup));
    // Every voice's digits: a file of several voices exports them all.
    int digits = 0;
    for (std::size_t k = 0; k < setup.voices.size(); ++k) {
        const RunParameters& range = setup.voices.at(k).range;
        digits += range.noteTo - range.noteFrom + (range.noteFrom <= 2 ? 0 : 1);
    }
    for (QAction* command : {ui().AcExportMidi, ui().AcExportMidiHeard}) {
        SCOPED_TRACE(command->objectName().toStdString());
        const Notes notes = exported(command, command->objectName() + ".mid");
        EXPECT_EQ(notes.count, digits);
        EXPECT_EQ(notes.silent, 0);
    }
    EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join(", ").toStdString();
    EXPECT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join(", ").toStdString();
}

// The folder is read when googletest registers the tests, so the presets must be in place before
// the program starts.
INSTANTIATE_TEST_SUITE_P(Shipped, PresetInWindow, ::testing::ValuesIn(ListPresets(kPresets)),
                         test::PresetParamName());

enum class Target { Window, NoteMemo, RangeField };

// An empty dataFile means that no data was loaded. The first note line tells whether settings
// were: "0=A1" is what the test writes into its settings files, "0=C4" is the table the form had
// before.
struct DropCase {
    const char* label;
    std::vector<const char*> files;  // dropped together, in this order
    Target target;
    const char* dataFile;            // LabelDataFile afterwards
    const char* firstNoteLine;       // MemoDef's first line afterwards
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.label; }

class FileDrop : public testing::FormFixture, public ::testing::WithParamInterface<DropCase> {
protected:
    QWidget* target(Target t) {
        switch (t) {
            // A text edit scrolls its content in a viewport, and that inner widget is the one that
            // gets the drag events.
            case Target::NoteMemo: return ui().MemoDef->viewport();
            case Target::RangeField: return ui().EditNoteFrom;
            case Target::Window: break;
        }
        return form_.get();
    }
    // Sends what a drag from a file manager sends; true when the target
    // took the drag.
    static bool drop(QWidget* onto, const QMimeData& mime) {
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(onto, &enter);
        // A target that refuses the drag never gets a drop, so none is sent.
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(onto, &dropped);
        // The drag offers both copy and move. It must end as a copy, because a move would tell the
        // source that it may remove its file.
        EXPECT_EQ(dropped.dropAction(), Qt::CopyAction);
        return dropped.isAccepted();
    }
};

TEST_P(FileDrop, LoadsSettingsOrData) {
    const DropCase& c = GetParam();
    QList<QUrl> urls;
    for (const char* name : c.files) {
        const QString file = QString::fromUtf8(name);
        // The suffix alone decides, in capitals or not, whether a file is written as settings or
        // as digits.
        const bool settings = file.endsWith(".314", Qt::CaseInsensitive);
        urls << QUrl::fromLocalFile(writeFile(file, settings ? "[notes]\r\n0=A1\r\n" : "0123"));
    }
    QMimeData mime;
    mime.setUrls(urls);
    const QString fieldBefore = ui().EditNoteFrom->text();

    EXPECT_TRUE(drop(target(c.target), mime));
    EXPECT_EQ(ui().LabelDataFile->text(), QString::fromUtf8(c.dataFile));
    EXPECT_EQ(MemoLines(ui().MemoDef).value(0), QString::fromUtf8(c.firstNoteLine));
    // The field a file lands on keeps its text, or takes the loaded one.
    EXPECT_FALSE(ui().EditNoteFrom->text().contains(QLatin1String("file:")));
    // Only a lone data file must leave the field exactly as it was; a settings file may set a new
    // range.
    if (c.files.size() == 1 && !QString::fromUtf8(c.files[0]).endsWith(".314", Qt::CaseInsensitive)) {
        EXPECT_EQ(ui().EditNoteFrom->text(), fieldBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileDrop,
    ::testing::Values(DropCase{"DataOnTheWindow", {"digits.dat"}, Target::Window, "digits.dat", "0=C4"},
                      DropCase{"TextFileIsData", {"notes.txt"}, Target::NoteMemo, "notes.txt", "0=C4"},
                      DropCase{"DataOnAField", {"digits.dat"}, Target::RangeField, "digits.dat", "0=C4"},
                      DropCase{"SettingsOnATable", {"blues.314"}, Target::NoteMemo, "", "0=A1"},
                      DropCase{"SettingsInCapitalsOnAField", {"BLUES.314"}, Target::RangeField, "", "0=A1"},
                      DropCase{"SettingsAndDataTogether", {"blues.314", "digits.dat"}, Target::Window, "digits.dat",
                               "0=A1"}),
    [](const auto& c) { return std::string(c.param.label); });

// Text and web addresses are no files: the window leaves them to the
// fields, which take text as they always did.
TEST_F(FileDrop, IgnoresWhatIsNoLocalFile) {
    // This test runs once and has no parameter, so it must not call GetParam().
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/pi.dat"))});
    QMimeData text;
    text.setText(QStringLiteral("3.14"));
    // False here means that the drag was refused on entering, before any drop was sent.
    EXPECT_FALSE(drop(form_.get(), web));
    EXPECT_FALSE(drop(form_.get(), text));
    EXPECT_EQ(ui().LabelDataFile->text(), QString());
}

}  // namespace
}  // namespace sonorix
