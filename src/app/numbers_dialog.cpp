// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/numbers_dialog.h"
#include "app/theme.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "common/error.h"
#include "score/navigation.h"

namespace sonorix {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

QString Count(std::size_t n, const char* one, const char* many) {
    return Text(FormatCount(static_cast<std::int64_t>(n))) + QLatin1Char(' ') +
           QCoreApplication::translate("Sonorix", n == 1 ? one : many);
}

}  // namespace

NumbersDialog::NumbersDialog(std::shared_ptr<const NumbersFile> file, const QString& fileName,
                             const NumberRules& rules, QWidget* parent)
    : QDialog(parent), file_(std::move(file)) {
    setObjectName(QStringLiteral("NumbersDialog"));
    setWindowTitle(QCoreApplication::translate("Sonorix", "Load numbers from %1").arg(fileName));
    const CsvLayout& layout = file_->Layout();

    column_ = new QComboBox(this);
    column_->setObjectName(QStringLiteral("NumbersColumn"));
    for (std::size_t c = 0; c < layout.columns; ++c) {
        QString caption = Text(layout.ColumnName(c));
        if (!layout.header) caption = QCoreApplication::translate("Sonorix", "Column %1").arg(caption);
        if (!layout.numeric[c]) caption = QCoreApplication::translate("Sonorix", "%1 (no numbers)").arg(caption);
        column_->addItem(caption);
    }
    // Every other column of numbers may play beside it, as a voice.
    more_ = new QListWidget(this);
    more_->setObjectName(QStringLiteral("NumbersMoreColumns"));
    more_->setAccessibleName(QCoreApplication::translate("Sonorix", "Also as voices"));
    more_->setToolTip(QCoreApplication::translate("Sonorix", "Each column ticked plays as a voice of its own, with the same tables, on the next free channel"));
    more_->setMaximumHeight(90);
    for (std::size_t c = 0; c < layout.columns; ++c) {
        if (!layout.numeric[c]) continue;
        auto* item = new QListWidgetItem(Text(layout.ColumnName(c)), more_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, static_cast<int>(c));
    }
    bands_ = new QSpinBox(this);
    bands_->setObjectName(QStringLiteral("NumbersBands"));
    bands_->setRange(kMinBands, kMaxBands);
    bands_->setValue(std::clamp(rules.bands, kMinBands, kMaxBands));
    bands_->setToolTip(QCoreApplication::translate("Sonorix", "Symbols 0–9, then a–z, then A–Z"));
    scale_ = new QComboBox(this);
    scale_->setObjectName(QStringLiteral("NumbersScale"));
    scale_->addItems({QCoreApplication::translate("Sonorix", "Linear (equal widths)"), QCoreApplication::translate("Sonorix", "Logarithmic (equal ratios)")});
    scale_->setCurrentIndex(rules.scale == BandScale::Log ? 1 : 0);
    typedRange_ = new QCheckBox(QCoreApplication::translate("Sonorix", "&Range of my own:"), this);
    typedRange_->setObjectName(QStringLiteral("NumbersTypedRange"));
    typedRange_->setToolTip(QCoreApplication::translate("Sonorix", "Else the bands span the column's own minimum and maximum"));
    min_ = new QLineEdit(this);
    min_->setObjectName(QStringLiteral("NumbersMin"));
    min_->setAccessibleName(QCoreApplication::translate("Sonorix", "Minimum"));
    max_ = new QLineEdit(this);
    max_->setObjectName(QStringLiteral("NumbersMax"));
    max_->setAccessibleName(QCoreApplication::translate("Sonorix", "Maximum"));
    typedRange_->setChecked(rules.min.has_value() || rules.max.has_value());
    if (rules.min) min_->setText(Text(FormatNumber(*rules.min)));
    if (rules.max) max_->setText(Text(FormatNumber(*rules.max)));

    preview_ = new QTableWidget(0, 3, this);
    preview_->setObjectName(QStringLiteral("NumbersPreview"));
    preview_->setAccessibleName(QCoreApplication::translate("Sonorix", "Preview"));
    preview_->setHorizontalHeaderLabels({QCoreApplication::translate("Sonorix", "Row"), QCoreApplication::translate("Sonorix", "Number"), QCoreApplication::translate("Sonorix", "Symbol")});
    preview_->verticalHeader()->hide();
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->horizontalHeader()->setStretchLastSection(true);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("NumbersSummary"));
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("NumbersProblem"));
    problem_->setWordWrap(true);
    QPalette problemColors = problem_->palette();
    problemColors.setColor(QPalette::WindowText, ProblemTextColor(problemColors));
    problem_->setPalette(problemColors);

    auto* form = new QFormLayout;
    form->addRow(QCoreApplication::translate("Sonorix", "&Column:"), column_);
    if (more_->count() > 1) form->addRow(QCoreApplication::translate("Sonorix", "&Also as voices:"), more_);
    else more_->hide();
    form->addRow(QCoreApplication::translate("Sonorix", "&Bands:"), bands_);
    form->addRow(QCoreApplication::translate("Sonorix", "&Scale:"), scale_);
    auto* range = new QHBoxLayout;
    range->addWidget(min_);
    range->addWidget(new QLabel(QCoreApplication::translate("Sonorix", "to"), this));
    range->addWidget(max_);
    form->addRow(typedRange_, range);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addLayout(form);
    layoutBox->addWidget(preview_, 1);
    layoutBox->addWidget(summary_);
    layoutBox->addWidget(problem_);
    layoutBox->addWidget(buttons);
    resize(420, 460);

    const auto start = file_->FindColumn(rules.column);
    const auto first = start ? start : layout.FirstNumeric();
    column_->setCurrentIndex(first ? static_cast<int>(*first) : 0);
    readColumn();

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(column_, &QComboBox::currentIndexChanged, this, [this] {
        readColumn();
    });
    connect(bands_, &QSpinBox::valueChanged, this, &NumbersDialog::updatePreview);
    connect(scale_, &QComboBox::currentIndexChanged, this, &NumbersDialog::updatePreview);
    connect(typedRange_, &QCheckBox::toggled, this, &NumbersDialog::updatePreview);
    connect(min_, &QLineEdit::textChanged, this, &NumbersDialog::updatePreview);
    connect(max_, &QLineEdit::textChanged, this, &NumbersDialog::updatePreview);
}

NumbersDialog::~NumbersDialog() = default;

std::vector<std::string> NumbersDialog::moreColumns() const {
    std::vector<std::string> out;
    for (int i = 0; i < more_->count(); ++i) {
        const QListWidgetItem* item = more_->item(i);
        if (item->checkState() != Qt::Checked || item->data(Qt::UserRole).toInt() == column_->currentIndex()) continue;
        out.push_back(file_->Layout().ColumnName(static_cast<std::size_t>(item->data(Qt::UserRole).toInt())));
    }
    return out;
}

void NumbersDialog::readColumn() {
    columnIndex_.reset();
    numbers_ = {};
    if (column_->currentIndex() >= 0 && static_cast<std::size_t>(column_->currentIndex()) < file_->Layout().columns) {
        columnIndex_ = static_cast<std::size_t>(column_->currentIndex());
        // A million rows take a moment.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        numbers_ = file_->ReadColumn(*columnIndex_);
        QGuiApplication::restoreOverrideCursor();
    }
    updatePreview();
}

bool NumbersDialog::readRange(NumberRules& rules, QString& error) const {
    if (!typedRange_->isChecked()) return true;
    const std::pair<QLineEdit*, std::optional<double> NumberRules::*> ends[] = {{min_, &NumberRules::min},
                                                                              {max_, &NumberRules::max}};
    for (const auto& [edit, end] : ends) {
        const QString typed = edit->text().trimmed();
        if (typed.isEmpty()) continue;  // that end stays the column's own
        // Either decimal mark, as typed.
        const auto value = ParseNumber(typed.toStdString(), true);
        if (!value) {
            error = QCoreApplication::translate("Sonorix", "The %1 “%2” is not a number")
                        .arg(edit == min_ ? QCoreApplication::translate("Sonorix", "minimum") : QCoreApplication::translate("Sonorix", "maximum"), typed);
            return false;
        }
        rules.*end = *value;
    }
    return true;
}

NumberRules NumbersDialog::rules() const {
    NumberRules rules;
    if (columnIndex_) rules.column = file_->Layout().ColumnName(*columnIndex_);
    rules.bands = bands_->value();
    rules.scale = scale_->currentIndex() == 1 ? BandScale::Log : BandScale::Linear;
    QString ignored;
    readRange(rules, ignored);
    return rules;
}

void NumbersDialog::updatePreview() {
    min_->setEnabled(typedRange_->isChecked());
    max_->setEnabled(typedRange_->isChecked());
    const std::vector<double>& values = numbers_.values;
    summary_->setText(columnIndex_ ? Count(values.size(), QT_TRANSLATE_NOOP("Sonorix", "row"), QT_TRANSLATE_NOOP("Sonorix", "rows")) + QStringLiteral(" \u00B7 ") +
                                         Count(numbers_.empty, QT_TRANSLATE_NOOP("Sonorix", "empty cell"), QT_TRANSLATE_NOOP("Sonorix", "empty cells")) + QStringLiteral(" \u00B7 ") +
                                         Count(numbers_.notNumber, QT_TRANSLATE_NOOP("Sonorix", "cell not a number"),
                                               QT_TRANSLATE_NOOP("Sonorix", "cells not a number"))
                                   : QString());

    NumberRules current = rules();
    QString error;
    std::optional<Bands> bands;
    if (!columnIndex_) {
        error = QCoreApplication::translate("Sonorix", "The file holds no columns");
    } else if (readRange(current, error)) {
        try {
            bands = MakeBands(values, current);
        } catch (const Error& e) {
            error = Text(e.what());
        }
    }
    // The column's own ends, for the range fields to offer.
    double low = NAN, high = NAN;
    for (const double v : values) {
        if (std::isnan(v)) continue;
        if (std::isnan(low) || v < low) low = v;
        if (std::isnan(high) || v > high) high = v;
    }
    min_->setPlaceholderText(std::isnan(low) ? QString() : Text(FormatNumber(low)));
    max_->setPlaceholderText(std::isnan(high) ? QString() : Text(FormatNumber(high)));

    const int rows = static_cast<int>(std::min<std::size_t>(values.size(), kPreviewRows));
    preview_->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const double v = values[static_cast<std::size_t>(r)];
        QString symbol;
        if (bands) {
            const int band = bands->BandOf(v);
            symbol = band < 0 ? QStringLiteral("(space)") : QString(QLatin1Char(BandSymbol(band)));
        }
        const QString cells[] = {QString::number(r + 1), std::isnan(v) ? QString() : Text(FormatNumber(v)), symbol};
        for (int c = 0; c < 3; ++c) preview_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    problem_->setText(error);
    problem_->setVisible(!error.isEmpty());
    ok_->setEnabled(error.isEmpty());
}

LoadedNumbers NumbersDialog::take() {
    if (!columnIndex_) throw Error("the file holds no columns");
    QString error;
    NumberRules current = rules();
    if (!readRange(current, error)) throw Error(error.toStdString());
    LoadedNumbers loaded = BandColumn(*file_, *columnIndex_, std::move(numbers_), current);
    numbers_ = {};
    columnIndex_.reset();
    return loaded;
}

}  // namespace sonorix
