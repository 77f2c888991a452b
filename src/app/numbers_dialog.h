// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Load numbers: which column, how many bands, their scale and range, with
// a preview of the first rows and the symbols they become.
#include <QDialog>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "numbers/numbers_file.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace sonorix {

class NumbersDialog : public QDialog {
public:
    // Starts from `rules` where the file has their column, else from the
    // file's first column of numbers.
    NumbersDialog(std::shared_ptr<const NumbersFile> file, const QString& fileName, const NumberRules& rules,
                  QWidget* parent = nullptr);
    ~NumbersDialog() override;

    // The rules as the controls hold them, the column by its name.
    NumberRules rules() const;
    // The chosen column banded by the rules; throws sonorix::Error saying
    // why it cannot be. The column is read once per choice; this hands it
    // over.
    LoadedNumbers take();

    // The other columns of numbers ticked to play beside the chosen one,
    // each as a voice of its own, by name.
    std::vector<std::string> moreColumns() const;

    QComboBox* columnBox() const { return column_; }
    QListWidget* moreBox() const { return more_; }
    QSpinBox* bandsBox() const { return bands_; }
    QComboBox* scaleBox() const { return scale_; }
    QCheckBox* typedRangeBox() const { return typedRange_; }
    QLineEdit* minEdit() const { return min_; }
    QLineEdit* maxEdit() const { return max_; }
    QTableWidget* preview() const { return preview_; }
    QLabel* summary() const { return summary_; }
    QLabel* problem() const { return problem_; }
    QPushButton* okButton() const { return ok_; }

    // The rows the preview shows.
    static constexpr int kPreviewRows = 12;

private:
    void readColumn();
    void updatePreview();
    // The typed ends; an error text when one is no number.
    bool readRange(NumberRules& rules, QString& error) const;

    std::shared_ptr<const NumbersFile> file_;
    std::optional<std::size_t> columnIndex_;
    NumberColumn numbers_;
    QComboBox* column_ = nullptr;
    QListWidget* more_ = nullptr;
    QSpinBox* bands_ = nullptr;
    QComboBox* scale_ = nullptr;
    QCheckBox* typedRange_ = nullptr;
    QLineEdit* min_ = nullptr;
    QLineEdit* max_ = nullptr;
    QTableWidget* preview_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* problem_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace sonorix
