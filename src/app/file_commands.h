// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's file commands: data, a column of numbers, settings files
// and presets, what the command line asked to open, and random data.
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "score/setup.h"

QT_BEGIN_NAMESPACE
class QMainWindow;
namespace Ui {
class TForm1;
}
QT_END_NAMESPACE

namespace sonorix {

class DialogService;
class FileChooser;
class NumbersLoader;
class TPianoRoll;
struct ScaleRequest;
namespace cli {
struct Options;
}

struct FileTags;

class FileCommands {
public:
    // What the commands reach; the window owns all of it.
    struct Parts {
        Ui::TForm1& ui;
        QMainWindow& window;  // the dialogs' parent; its title names the data
        DialogService& dialogs;
        FileChooser& files;
        NumbersLoader& numbers;
        TPianoRoll& roll;
        std::string& dataText;       // every line followed by CR LF
        QString& settingsName;       // the file name of the settings loaded or saved last
        ScaleRequest& scaleRequest;  // Fill from scale offers the symbols numbers became
        std::filesystem::path presetsFolder;  // empty: the one installed with the program
        std::function<Setup()> readSetup;
        // Sets the controls to a setup as one step of the setup's history.
        std::function<void(const Setup&, const QString& step)> applySetup;
        std::function<bool(const QString&)> chooseSoundFont;
        // After the data changed: what reads it follows.
        std::function<void()> dataChanged;
        std::function<void(const QString&)> tell;
        // Status panel 0: what a settings file's load has to say, empty for nothing.
        std::function<void(const QString&)> showLoadNotice;
    };
    explicit FileCommands(Parts parts);

    void LoadData(const QString& fileName);
    void AcLoad1Execute();
    void AcLoad2Execute();
    // True when a column was loaded.
    bool AcLoadNumbersExecute();
    // The text a column of numbers became, as the data.
    void UseNumbers(std::string text);
    // The folder pi.dat is loaded from, with its final separator.
    void setAppPath(const QString& path) { appPath_ = path; }
    // The file the data was loaded from (plain data or numbers), empty when
    // none is loaded; what a file's recipe names.
    std::filesystem::path DataFile() const;
    bool DataIsNumbers() const;
    // The recipe a file made from the window carries (RecipeComment) of
    // `setup` over the data loaded, with a clip of `clipMs`; empty when no
    // data file is loaded or it cannot be read.
    std::string RecipeOf(const Setup& setup, std::optional<std::int64_t> clipMs) const;
    // The tags of an audio or video export with that recipe.
    FileTags TagsOf(const Setup& setup, std::optional<std::int64_t> clipMs) const;

    void AcLoadExecute();
    // File > Open recipe...: the setup and data a file Sonorix made was
    // made of, the data found by its hash (else asked for and checked).
    void AcOpenRecipeExecute();
    void OpenRecipe(const QString& fileName);
    void AcSaveExecute();
    // Stops a run, then sets the controls from the file.
    void LoadSettingsFile(const QString& fileName);
    // A preset's setup into the controls, leaving a run playing; the
    // status line names it.
    void ApplyPreset(const QString& fileName, const QString& name);
    void FillPresetsMenu();
    // See TForm1::OpenFile and TForm1::OpenStartFiles.
    void OpenFile(const QString& fileName);
    void OpenStartFiles(const cli::Options& options);

    void RGRndModeClick(int mode);
    // Asks for the file and writes random data of `mode` from the fields.
    void GenerateRandomData(int mode);

private:
    // The file's setup; nullopt, with the reason shown, when it cannot be read.
    std::optional<Setup> ReadSettingsFile(const QString& fileName);
    std::int32_t DataSize() const { return static_cast<std::int32_t>(p_.dataText.size()); }

    Parts p_;
    QString appPath_;
    std::filesystem::path dataFile_;  // of plain data
};

}  // namespace sonorix
