// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's numbers: the file a column was loaded from, the rules it
// was banded by, and each row's number for the roll and the Visualisation.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "numbers/numbers_file.h"

class QAction;
class QMenu;
class QWidget;

namespace sonorix {

class DialogService;
class NumbersDialog;

class NumbersLoader {
public:
    // Shows the dialog; true when it was accepted. Tests answer it instead.
    using Asker = std::function<bool(NumbersDialog&)>;

    NumbersLoader(QWidget& window, DialogService& dialogs);
    void setAsker(Asker asker) { ask_ = std::move(asker); }
    // The menu command, placed after `after`.
    QAction* AddAction(QMenu* menu, QAction* after);

    // Reads `file` and asks how its column becomes symbols, starting from
    // the rules used last; the data text, or nothing when cancelled or when
    // it cannot load (the error box says why). What was loaded before stays
    // until a load succeeds.
    std::optional<std::string> Ask(const QString& file);
    // The columns the last accepted dialog ticked to play beside the one
    // loaded, each as a voice; handed over once.
    std::vector<std::string> takeMoreColumns() { return std::exchange(moreColumns_, {}); }
    // The same without asking.
    std::optional<std::string> Load(const QString& file, const NumberRules& rules);
    // The loaded file again by `rules` (a settings file's); nothing when
    // no numbers are loaded or they cannot be banded so.
    std::optional<std::string> Reload(const NumberRules& rules);

    // Plain data replaced the numbers.
    void Forget();
    bool loaded() const { return values_ != nullptr; }

    // The rules of the last load or settings file; none before either.
    const std::optional<NumberRules>& rules() const { return rules_; }
    void setRules(const NumberRules& rules) { rules_ = rules; }

    // The file loaded, for voices that read other columns of it; null when
    // no numbers are loaded.
    const std::shared_ptr<const NumbersFile>& file() const { return read_; }

    // "temps.csv [temp_c]".
    QString caption() const;
    // The file of the numbers loaded last.
    const QString& fileName() const { return file_; }
    // The number of a position, empty where there is none.
    std::string valueText(std::int64_t position) const;
    // The label of a position's row (its date), empty where there is none.
    std::string labelText(std::int64_t position) const;
    // The rows' numbers (NaN for none) and their labels; null when no
    // numbers are loaded, the labels also when no column labels the rows.
    const std::shared_ptr<const std::vector<double>>& values() const { return values_; }
    const std::shared_ptr<const RowLabels>& labels() const { return labels_; }

private:
    std::optional<std::string> Use(const QString& file, std::shared_ptr<const NumbersFile> read, LoadedNumbers numbers);
    // Shows why `file` did not load; nothing.
    std::optional<std::string> Refused(const QString& file, const std::string& why);
    std::shared_ptr<const NumbersFile> Read(const QString& file);

    QWidget& window_;
    DialogService& dialogs_;
    Asker ask_;
    std::optional<NumberRules> rules_;
    QString file_;
    std::string column_;
    std::shared_ptr<const std::vector<double>> values_;
    std::shared_ptr<const NumbersFile> read_;
    std::shared_ptr<const RowLabels> labels_;
    std::vector<std::string> moreColumns_;
};

}  // namespace sonorix
