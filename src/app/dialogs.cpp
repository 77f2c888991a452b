// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>

namespace sonorix {

namespace {

std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogRequest& request, bool save) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(request.filter);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (save) {
        dialog.setDefaultSuffix(request.defaultSuffix);
    } else {
        dialog.setFilter(dialog.filter() | QDir::Hidden);
    }
    const QFileInfo last(request.fileName);
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    else if (!request.fileName.isEmpty())
        dialog.setDirectory(last.absolutePath());
    if (!request.fileName.isEmpty()) dialog.selectFile(last.fileName());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return files.first();
}

}  // namespace

std::optional<QString> QtDialogService::openFile(QWidget* parent, const FileDialogRequest& request) {
    return RunFileDialog(parent, request, false);
}

std::optional<QString> QtDialogService::saveFile(QWidget* parent, const FileDialogRequest& request) {
    return RunFileDialog(parent, request, true);
}

bool QtDialogService::askYesNo(QWidget* parent, const QString& text) {
    return QMessageBox::question(parent, QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void QtDialogService::showMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    box.exec();
}

void QtDialogService::showError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

std::optional<QString> QtDialogService::askText(QWidget* parent, const QString& label, const QString& text) {
    bool ok = false;
    const QString answer =
        QInputDialog::getText(parent, QApplication::applicationDisplayName(), label, QLineEdit::Normal, text, &ok);
    if (!ok) return std::nullopt;
    return answer;
}

QString QtFilterFromPairs(const QString& pairs) {
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString caption = parts[i];
        const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        // Qt reads the patterns from the parentheses of the caption.
        filters << (caption.contains(QLatin1Char('(')) ? caption : caption + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<QString> FileChooser::Open(Kind kind, const QString& filterPairs) {
    const auto chosen =
        dialogs_.openFile(parent_, {QtFilterFromPairs(filterPairs), QString(), openFileName_, lastFolder(kind)});
    if (chosen) {
        openFileName_ = *chosen;
        lastFolder(kind) = QFileInfo(*chosen).absolutePath();
    }
    return chosen;
}

std::optional<QString> FileChooser::Save(Kind kind, const QString& filterPairs, const QString& defaultSuffix) {
    // The name chosen last, with the extension of what is saved now: a
    // Replace confirmed on the offered name must not put settings in a FLAC.
    QString offered = saveFileName_;
    if (!offered.isEmpty()) {
        const QString suffix = QFileInfo(offered).suffix();
        offered = (suffix.isEmpty() ? offered + QLatin1Char('.') : offered.chopped(suffix.size())) + defaultSuffix;
    }
    const auto chosen = dialogs_.saveFile(
        parent_, {QtFilterFromPairs(filterPairs), defaultSuffix, offered, lastFolder(kind)});
    if (chosen) {
        saveFileName_ = *chosen;
        lastFolder(kind) = QFileInfo(*chosen).absolutePath();
    }
    return chosen;
}

}  // namespace sonorix
