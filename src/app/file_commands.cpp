// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/file_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTableWidget>
#include <algorithm>
#include <utility>

#include "app/dialogs.h"
#include "app/handler_guard.h"
#include "app/numbers_loader.h"
#include "app/piano_roll.h"
#include "app/voice_bar.h"
#include "cli/command_line.h"
#include "cli/recipe_file.h"
#include "common/cp1252.h"
#include "common/install_paths.h"
#include "common/path_text.h"
#include "data/data_text.h"
#include "data/random_data.h"
#include "numbers/numbers_file.h"
#include "recipe/recipe.h"
#include "recipe/sha256.h"
#include "render/render.h"
#include "settings/presets.h"
#include "ui_TForm1.h"

namespace sonorix {

namespace {

// A file name as the operating system spells it (wide on Windows, UTF-8
// elsewhere), whatever the local 8-bit code page.
std::filesystem::path ToPath(const QString& fileName) { return std::filesystem::path(fileName.toStdU16String()); }

// What a message calls a chosen file: its name, without the folder.
QString FileNameText(const QString& fileName) { return QString::fromStdString(PathText(ToPath(fileName).filename())); }

}  // namespace

// The program's folder is kept with its closing slash, so that AcLoad1Execute can append a bare
// file name.
FileCommands::FileCommands(Parts parts)
    : p_(std::move(parts)), appPath_(QCoreApplication::applicationDirPath() + QLatin1Char('/')) {}

// Replaces the data with the text of a plain data file. A file that cannot be read does not bring
// the old data back: the text is emptied, the label says "Data error", and dataChanged is still
// called so that the rest of the window follows.
void FileCommands::LoadData(const QString& fileName) {
    // DataFile asks the numbers first, so a numbers file still held would pass for the source of
    // the new text.
    p_.numbers.Forget();
    p_.roll.clearSource();  // it views the text about to be replaced
    std::string text;
    // Cleared before the attempt and set only on success, so a failed load does not leave the
    // former file named as the source.
    dataFile_.clear();
    if (LoadDataText(ToPath(fileName), text)) {
        p_.dataText = std::move(text);
        dataFile_ = ToPath(fileName);
        p_.ui.LabelDataFile->setText(QString::fromStdString(FileNameWithoutFolder(fileName.toStdString())));
    } else {
        p_.dataText.clear();
        p_.ui.LabelDataFile->setText(QCoreApplication::translate("Sonorix", "Data error"));
    }
    p_.ui.LabelDataSize->setText(QString::number(DataSize()));
    // The file is named in the title only when there is data; an empty file, though read without
    // error, leaves the plain program name.
    p_.window.setWindowTitle(DataSize() > 0 ? p_.ui.LabelDataFile->text() + QStringLiteral(" \u2013 Sonorix") : QCoreApplication::translate("Sonorix", "Sonorix"));
    // Called last, when text, file name, labels and title already agree.
    p_.dataChanged();
}

bool FileCommands::DataIsNumbers() const { return p_.numbers.loaded(); }

// The file a recipe names as its source. A loaded numbers file goes first, because UseNumbers
// leaves `dataFile_` as it was and it may still name an earlier data file. The path is empty when
// there is no data, which TagsOf takes as "no recipe".
std::filesystem::path FileCommands::DataFile() const {
    if (p_.numbers.loaded()) return ToPath(p_.numbers.fileName());
    return DataSize() > 0 ? dataFile_ : std::filesystem::path();
}

// Only the comment of the tags; it is empty when there is no data file or the recipe cannot be
// made.
std::string FileCommands::RecipeOf(const Setup& setup, std::optional<std::int64_t> clipMs) const {
    return TagsOf(setup, clipMs).comment;
}

// Title, artist and comment for an exported file, with the recipe in the comment. The tags stay
// blank without a data file, and an Error on the way is kept from the caller, so it does not stop
// the export.
FileTags FileCommands::TagsOf(const Setup& setup, std::optional<std::int64_t> clipMs) const {
    FileTags tags;
    const std::filesystem::path dataFile = DataFile();
    if (dataFile.empty()) return tags;
    try {
        // The recipe is made before the first tag is set, so a failure here leaves no title or
        // artist without a recipe.
        const Recipe recipe = MakeRecipe(setup, dataFile, DataIsNumbers(), clipMs);
        tags.title = RecipeTitle(recipe);
        tags.artist = "Sonorix";
        tags.comment = RecipeComment(recipe);
    } catch (const Error&) {
        // The file is still made: a recipe is what it says of itself, not what it holds.
    }
    return tags;
}

// Returns true only when new numbers are in use. Cancelling the file dialog, or getting no text
// from Ask, ends before UseNumbers, so the data text, caption and title stay.
bool FileCommands::AcLoadNumbersExecute() {
    const auto chosen = p_.files.Open(FileChooser::Kind::Data,
                                    QCoreApplication::translate("Sonorix", "Numbers (*.csv *.tsv *.txt)|*.csv;*.tsv;*.txt|All files (*)|*"));
    if (!chosen) return false;
    auto text = p_.numbers.Ask(*chosen);
    if (!text) return false;
    UseNumbers(std::move(*text));
    return true;
}

// Makes the text produced from a numbers file the window's data. `p_.numbers` must already hold
// that file, since the caption and the band rules are read from it here; for the same reason there
// is no Forget, as there is in LoadData.
void FileCommands::UseNumbers(std::string text) {
    p_.roll.clearSource();  // it views the text about to be replaced
    p_.dataText = std::move(text);
    p_.ui.LabelDataFile->setText(p_.numbers.caption());
    // Fill from scale offers the symbols the bands became.
    if (const auto& rules = p_.numbers.rules()) p_.scaleRequest.symbols = QString::fromStdString(BandSymbols(rules->bands));
    // Room for "7 (1013.25)" in the Value column.
    p_.ui.ListView1->horizontalHeader()->resizeSection(1, std::max(p_.ui.ListView1->columnWidth(1), 110));
    p_.ui.LabelDataSize->setText(QString::number(DataSize()));
    p_.window.setWindowTitle(p_.ui.LabelDataFile->text() + QStringLiteral(" \u2013 Sonorix"));
    p_.dataChanged();
}

// When pi.dat is in neither place, the path beside the program is kept and LoadData reports the
// failure as it does for any other file.
void FileCommands::AcLoad1Execute() {
    // Beside the program first; an installed program keeps it in its data folder.
    QString file = appPath_ + QStringLiteral("pi.dat");
    if (!QFileInfo::exists(file))
        if (const auto found = FindDataFile("pi.dat")) file = QString::fromStdU16String(found->u16string());
    LoadData(file);
}

void FileCommands::AcLoad2Execute() {
    const auto chosen = p_.files.Open(FileChooser::Kind::Data, QCoreApplication::translate("Sonorix", "Data files (*.dat)|*.dat|Text files (*.txt)|*.txt|All files (*)|*"));
    if (!chosen) return;
    LoadData(*chosen);
}

// Reads the file first, and only then stops the run and applies the setup. ReadSettingsFile has
// already shown the error when there is no setup.
void FileCommands::LoadSettingsFile(const QString& fileName) {
    // A file that cannot be read changes nothing, a run under way included.
    const std::optional<Setup> setup = ReadSettingsFile(fileName);
    if (!setup) return;
    p_.ui.AcStop->trigger();
    p_.showLoadNotice(VoiceBar::RenumberedVoiceNotice(fileName));
    p_.applySetup(*setup, QCoreApplication::translate("Sonorix", "Load settings"));
}

// Like LoadSettingsFile, but without stopping a run. The preset's name serves both as the notice
// and as the label handed to applySetup; a notice about renumbered voices is put after it, parted
// by a dot.
void FileCommands::ApplyPreset(const QString& fileName, const QString& name) {
    if (const std::optional<Setup> setup = ReadSettingsFile(fileName)) {
        const QString notice = VoiceBar::RenumberedVoiceNotice(fileName);
        const QString chosen = QCoreApplication::translate("Sonorix", "Preset: %1").arg(name);
        p_.showLoadNotice(notice.isEmpty() ? chosen : chosen + QStringLiteral(" \u00B7 ") + notice);
        p_.applySetup(*setup, chosen);
    }
}

// Reads a setup for LoadSettingsFile and ApplyPreset and shows the error itself, so an empty
// result means the user has been told and the caller just leaves.
std::optional<Setup> FileCommands::ReadSettingsFile(const QString& fileName) {
    try {
        Setup setup = LoadSetup(ToPath(fileName));
        // A voice's file source is found beside the settings file.
        setup.sourceFolder = ToPath(fileName).parent_path();
        // Set only after LoadSetup has succeeded, so a file that fails does not lend its name to
        // the settings in use.
        p_.settingsName = QFileInfo(fileName).fileName();
        return setup;
    } catch (const Error& e) {
        p_.dialogs.showError(&p_.window, ErrorBoxText(ErrorText(e)));
        return std::nullopt;
    }
}

// Builds the menu anew from the presets folder. A folder given in `presetsFolder` goes before the
// installed one, which is looked for only when none is given.
void FileCommands::FillPresetsMenu() {
    std::filesystem::path folder = p_.presetsFolder;
    if (folder.empty())
        if (const auto found = FindDataFile("presets")) folder = *found;
    // Without this a second call would list every preset twice. Clearing also deletes the menu's
    // own old actions, and their connections with them.
    p_.ui.Presets1->clear();
    for (const Preset& preset : ListPresets(folder)) {
        QAction* action = p_.ui.Presets1->addAction(QString::fromStdString(preset.name));
        const QString description = QString::fromStdString(preset.description);
        if (!description.isEmpty()) {
            action->setToolTip(description);
            action->setStatusTip(description);
        }
        // `preset` ends with its turn of the loop, while the action may be triggered much later,
        // so the lambda keeps its own copies of the file and the name.
        const QString file = QString::fromStdU16String(preset.file.u16string());
        // A preset leaves a run playing, so that presets can be auditioned:
        // its tables are heard from the next position.
        QObject::connect(action, &QAction::triggered, &p_.window,
                         [load = Guarded(this, &FileCommands::ApplyPreset), file, name = action->text()] { load(file, name); });
    }
    // With no presets the submenu is greyed rather than opening empty.
    p_.ui.Presets1->setEnabled(!p_.ui.Presets1->isEmpty());
}

// Chooses the loader by the file name alone: .314 in either case of letters is a settings file,
// then come the kinds that can carry a recipe, and whatever is left is read as data.
void FileCommands::OpenFile(const QString& fileName) {
    if (fileName.endsWith(QLatin1String(".314"), Qt::CaseInsensitive)) {
        LoadSettingsFile(fileName);
    } else if (cli::IsRecipeFileKind(ToPath(fileName))) {
        OpenRecipe(fileName);
    } else {
        LoadData(fileName);
    }
}

void FileCommands::AcOpenRecipeExecute() {
    const auto chosen = p_.files.Open(
        FileChooser::Kind::Audio,
        QCoreApplication::translate("Sonorix", "Files made by Sonorix (*.mid *.flac *.wav *.ogg *.opus *.mp3 *.mp4 *.webm)|"
                       "*.mid;*.flac;*.wav;*.ogg;*.opus;*.mp3;*.mp4;*.webm|All files (*)|*"));
    if (chosen) OpenRecipe(*chosen);
}

// Restores the settings and data a file was made with. The recipe, setup and data path are first
// worked out in local variables, so an error or a cancel up to that point leaves the form, the
// data and a run under way as they were.
void FileCommands::OpenRecipe(const QString& fileName) {
    const std::filesystem::path file = ToPath(fileName);
    Recipe recipe;
    Setup setup;
    std::filesystem::path data;
    try {
        recipe = cli::RecipeOfFile(file);
        setup = SetupOfSettingsText(recipe.settings);
        // The inner try covers only the search for the data, where asking the user can help. An
        // Error thrown from its handler is not caught there again but goes to the outer catch,
        // which shows it and leaves.
        try {
            data = FindRecipeData(recipe, file, DataDirectories());
        } catch (const Error& e) {
            // Not where it was: the user may know where it went.
            p_.dialogs.showError(&p_.window, ErrorBoxText(ErrorText(e)));
            const auto chosen = p_.files.Open(FileChooser::Kind::Data,
                                              QCoreApplication::translate("Sonorix", "Data of %1 (%1)|%1|All files (*)|*")
                                                  .arg(QString::fromStdString(recipe.dataName)));
            // No message on cancel: the reason the data was not found has already been shown.
            if (!chosen) return;
            data = ToPath(*chosen);
            // The user may pick any file, and other data under the same settings would give other
            // music. Size and SHA-256 must both match, so a file of the same length with one byte
            // changed is still refused.
            const FileDigest digest = DigestOfFile(data);
            if (digest.size != recipe.dataSize || digest.sha256 != recipe.dataSha256)
                throw Error(QCoreApplication::translate("Sonorix", "data file %1 is not the one the recipe was made with")
                                .arg(QString::fromStdString(QuotedPathText(data)))
                                .toStdString(),
                            QCoreApplication::translate("Sonorix", "its size or SHA-256 differs from the recipe's %1")
                                .arg(QString::fromStdString(recipe.dataSha256))
                                .toStdString());
        }
    } catch (const Error& e) {
        p_.dialogs.showError(&p_.window, ErrorBoxText(ErrorText(e)));
        return;
    }
    // From here on the window changes, so the run is stopped now and not while the recipe could
    // still be refused.
    p_.ui.AcStop->trigger();
    p_.applySetup(setup, QCoreApplication::translate("Sonorix", "Open recipe"));
    p_.settingsName = QFileInfo(fileName).fileName();
    const QString dataName = QString::fromStdU16String(data.u16string());
    // Both are needed: the recipe says that its data was a numbers file, and the setup holds the
    // rules for turning it into symbols, which are dereferenced below. Otherwise the file is read
    // as plain data.
    if (recipe.numbers && setup.numbers) {
        if (auto text = p_.numbers.Load(dataName, *setup.numbers)) UseNumbers(std::move(*text));
    } else {
        LoadData(dataName);
    }
    // Where the clip starts: Export clip offers it again from there.
    p_.roll.setCurrentPosition(recipe.from, true);
    p_.tell(QCoreApplication::translate("Sonorix", "Opened the recipe of ") + FileNameText(fileName));
}

void FileCommands::AcLoadExecute() {
    const auto chosen = p_.files.Open(FileChooser::Kind::Settings, QCoreApplication::translate("Sonorix", "Settings files (*.314)|*.314"));
    if (!chosen) return;
    LoadSettingsFile(*chosen);
}

void FileCommands::AcSaveExecute() {
    const auto chosen = p_.files.Save(FileChooser::Kind::Settings, QCoreApplication::translate("Sonorix", "Settings files (*.314)|*.314"), QStringLiteral("314"));
    if (!chosen) return;
    try {
        // Reads the form only after a file has been chosen; a cancelled dialog costs nothing.
        SaveSetup(ToPath(*chosen), p_.readSetup());
    } catch (const Error& e) {
        // With the system's reason: a full disk says so.
        p_.dialogs.showError(&p_.window, ErrorBoxText(ErrorText(e)));
        return;
    }
    // The settings take the new name only once the file is written; after an error they keep the
    // old one.
    p_.settingsName = QFileInfo(*chosen).fileName();
    p_.tell(QCoreApplication::translate("Sonorix", "Saved ") + FileNameText(*chosen));
}

// Applies the files and values of the command line in a fixed order. Settings and recipe come
// first; of the data options after them, a later one replaces what an earlier one loaded, so with
// both `pi` and `data` the latter stays.
void FileCommands::OpenStartFiles(const cli::Options& options) {
    // Says which file cannot be opened before a loader sees it. With an error code the test does
    // not throw, and a missing file and a folder both count as not readable.
    auto readable = [this](const std::filesystem::path& file, const QString& what) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return true;
        p_.dialogs.showError(&p_.window, QCoreApplication::translate("Sonorix", "Cannot open %1 %2")
                                           .arg(what, QString::fromStdU16String(file.u16string())));
        return false;
    };
    if (options.settings && readable(*options.settings, QCoreApplication::translate("Sonorix", "settings file")))
        LoadSettingsFile(QString::fromStdU16String(options.settings->u16string()));
    if (options.recipe) OpenRecipe(QString::fromStdU16String(options.recipe->u16string()));
    if (options.pi) AcLoad1Execute();
    if (options.data) LoadData(QString::fromStdU16String(options.data->u16string()));
    if (options.numbers)
        if (auto text = p_.numbers.Load(QString::fromStdU16String(options.numbers->u16string()),
                                       cli::NumberRulesOf(options, p_.numbers.rules())))
            UseNumbers(std::move(*text));
    // After the files, because a settings file or a recipe may bring its own range: the positions
    // given on the command line must have the last word.
    if (options.from) p_.ui.EditNoteFrom->setText(QString::number(*options.from));
    if (options.to) p_.ui.EditNoteTo->setText(QString::number(*options.to));
    if (options.soundFont) p_.chooseSoundFont(QString::fromStdU16String(options.soundFont->u16string()));
}

// Fills in the usual range of a random mode. A mode without one leaves what the user typed.
void FileCommands::RGRndModeClick(int mode) {
    if (const auto range = RandomModeDefaultRange(mode)) {
        // The length is passed along, so the text need not end in a null character.
        p_.ui.EditRndMin->setText(QString::fromLatin1(range->min.data(), qsizetype(range->min.size())));
        p_.ui.EditRndMax->setText(QString::fromLatin1(range->max.data(), qsizetype(range->max.size())));
    }
}

namespace {

// The 8-bit text of a field, as an ANSI conversion gives it: a character
// the code page lacks becomes '?'.
std::string FieldBytes(const QString& text) {
    // One byte for each code point. The UTF-16 length reserved is enough, since a code point takes
    // at least one unit.
    std::string out;
    out.reserve(size_t(text.size()));
    // Going by code points turns a character outside the 16-bit range into one '?' and not two:
    // "5€" followed by an emoji gives three bytes, '5', 0x80 and '?'.
    for (const char32_t cp : text.toUcs4()) out += static_cast<char>(CodePointToCp1252(cp).value_or('?'));
    return out;
}

}  // namespace

// Writes random data to a file the user chooses; it does not load it, so the data in the window
// stays. The fields are handed over as text, with no check of their numbers here.
void FileCommands::GenerateRandomData(int mode) {
    const auto chosen = p_.files.Save(FileChooser::Kind::Data, QCoreApplication::translate("Sonorix", "Data files (*.dat)|*.dat"), QStringLiteral("dat"));
    if (!chosen) return;
    RandomDataFields fields;
    fields.count = FieldBytes(p_.ui.EditRndCnt->text());
    fields.mode = mode;
    fields.min = FieldBytes(p_.ui.EditRndMin->text());
    fields.max = FieldBytes(p_.ui.EditRndMax->text());
    fields.subset = FieldBytes(p_.ui.EditRndSubset->text());
    // The seed comes from the clock and not from a field. An exception from the write goes on to
    // the caller, so the message below appears only after the call has returned.
    SaveRandomData(ToPath(*chosen), fields, RandomSeedFromClock());
    p_.tell(QCoreApplication::translate("Sonorix", "Generated ") + FileNameText(*chosen));
}

}  // namespace sonorix
