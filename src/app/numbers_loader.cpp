// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/numbers_loader.h"

#include <QCoreApplication>
#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <new>

#include "app/application.h"
#include "app/dialogs.h"
#include "app/numbers_dialog.h"
#include "common/atomic_file.h"
#include "common/error.h"

namespace sonorix {

namespace {

// Turns one column of a numbers file into data text and remembers what that text came from: path,
// column, values, row labels and rules. Ask lets a dialog settle the rules, while Load takes them
// ready made. Both read the file anew, band the column and hand the result to Use, which stores
// it. Problems met on the way go to an error box and come back as an empty result, so callers only
// test for that. Reload repeats Load on the remembered path, and the caption and text getters
// answer from what Use stored.
std::filesystem::path ToPath(const QString& file) { return std::filesystem::path(file.toStdU16String()); }

// Clears the wait cursor however the load ends.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; that is also
    // why copying is deleted below.
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

NumbersLoader::NumbersLoader(QWidget& window, DialogService& dialogs)
    : window_(window), dialogs_(dialogs), ask_([](NumbersDialog& dialog) { return dialog.exec() == QDialog::Accepted; }) {}

std::shared_ptr<const NumbersFile> NumbersLoader::Read(const QString& file) {
    const QString name = QFileInfo(file).fileName();
    std::string bytes;
    try {
        WaitCursor wait;
        // A pipe or device given by mistake is refused rather than waited on.
        if (const auto problem = ReadBoundedFile(ToPath(file), bytes, kMaxNumbersFileSize)) {
            // Both texts go into one arg call, so a file name that itself holds "%2" is not taken
            // for the place of the reason.
            dialogs_.showError(&window_, ErrorBoxText(QCoreApplication::translate("Sonorix", "Cannot read %1: %2").arg(name, QString::fromStdString(*problem))));
            return nullptr;
        }
        return std::make_shared<const NumbersFile>(std::move(bytes));
    } catch (const std::bad_alloc&) {
        // Catches a failed allocation both while reading the bytes and while building the
        // NumbersFile. Callers see the same null as for an unreadable file.
        dialogs_.showError(&window_, ErrorBoxText(QCoreApplication::translate("Sonorix", "Cannot load numbers from %1: out of memory").arg(name)));
        return nullptr;
    }
}

std::optional<std::string> NumbersLoader::Ask(const QString& file) {
    const auto numbers = Read(file);
    if (!numbers) return std::nullopt;
    // Nothing to choose from: say why rather than show an empty dialog.
    NumberRules start = rules_.value_or(NumberRules{});
    // Rules remembered from another file may name a column this one lacks. The name is dropped and
    // the lookup repeated without one; otherwise the old rules alone would refuse the new file.
    if (!numbers->FindColumn(start.column)) start.column.clear();
    if (!numbers->FindColumn(start.column)) return Refused(file, numbers->NoColumnText(start.column));
    NumbersDialog dialog(numbers, QFileInfo(file).fileName(), start, &window_);
    if (!ask_(dialog)) return std::nullopt;
    try {
        std::optional<std::string> text = Use(file, numbers, dialog.take());
        // Set only after Use has returned, so a cancelled or refused dialog leaves the earlier
        // ticks in place.
        moreColumns_ = dialog.moreColumns();
        return text;
    } catch (const Error& e) {
        return Refused(file, e.what());
    }
}

std::optional<std::string> NumbersLoader::Load(const QString& file, const NumberRules& rules) {
    const auto numbers = Read(file);
    if (!numbers) return std::nullopt;
    const auto column = numbers->FindColumn(rules.column);
    // Unlike Ask there is no second lookup: a column named by the given rules and not found is
    // refused.
    if (!column) return Refused(file, numbers->NoColumnText(rules.column));
    WaitCursor wait;
    try {
        // Reading and banding are arguments and so finish before Use starts; an Error from them
        // leaves the earlier numbers untouched.
        return Use(file, numbers, BandColumn(*numbers, *column, numbers->ReadColumn(*column), rules));
    } catch (const Error& e) {
        return Refused(file, e.what());
    }
}

std::optional<std::string> NumbersLoader::Reload(const NumberRules& rules) {
    if (!loaded()) return std::nullopt;
    // Reads the file from disk again, so changes made to it since the last load count.
    return Load(file_, rules);
}

std::optional<std::string> NumbersLoader::Refused(const QString& file, const std::string& why) {
    dialogs_.showError(&window_, ErrorBoxText(QCoreApplication::translate("Sonorix", "Cannot load numbers from %1: %2")
                                                  .arg(QFileInfo(file).fileName(), QString::fromStdString(why))));
    return std::nullopt;
}

std::optional<std::string> NumbersLoader::Use(const QString& file, std::shared_ptr<const NumbersFile> read,
                                              LoadedNumbers numbers) {
    file_ = file;
    read_ = std::move(read);
    labels_ = numbers.labels;
    // The first column without numbers names the rows, read in a pass of its own.
    if (!labels_ && read_) {
        const auto labelColumn = read_->LabelColumn({});
        // A column does not label itself: if the label column is the one loaded, labels_ stays
        // null.
        if (labelColumn && read_->Layout().ColumnName(*labelColumn) != numbers.columnName) {
            auto labels = std::make_shared<RowLabels>();
            read_->ReadColumns({}, labels.get(), *labelColumn);
            labels_ = std::move(labels);
        }
    }
    column_ = numbers.columnName;
    values_ = numbers.values;
    rules_ = numbers.rules;
    // A member of a parameter is not moved implicitly on return; without the move the whole text
    // would be copied.
    return std::move(numbers.text);
}

// The rules stay, so the next Ask still starts from them. Resetting values_ makes loaded() false,
// which stops Reload.
void NumbersLoader::Forget() {
    values_.reset();
    labels_.reset();
    read_.reset();
    file_.clear();
    column_.clear();
}

QString NumbersLoader::caption() const {
    return QStringLiteral("%1 [%2]").arg(QFileInfo(file_).fileName(), QString::fromStdString(column_));
}

std::string NumbersLoader::valueText(std::int64_t position) const {
    return values_ ? RowNumberText(*values_, position) : std::string();
}

std::string NumbersLoader::labelText(std::int64_t position) const {
    return labels_ ? std::string(labels_->At(position)) : std::string();
}

QAction* NumbersLoader::AddAction(QMenu* menu, QAction* after) {
    auto* action = new QAction(QCoreApplication::translate("Sonorix", "Load &numbers…"), menu);
    action->setObjectName(QStringLiteral("AcLoadNumbers"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    action->setStatusTip(QCoreApplication::translate("Sonorix", "A column of numbers from a CSV file as data, one symbol a row"));
    const QList<QAction*> actions = menu->actions();
    const qsizetype at = actions.indexOf(after);
    // insertAction places before the given action and appends on null. With `after` at index 2 of
    // 5 the new one goes before index 3; if `after` is last or not in the menu, it goes to the
    // end.
    menu->insertAction(at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr, action);
    return action;
}

}  // namespace sonorix
