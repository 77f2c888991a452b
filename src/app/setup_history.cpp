// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/setup_history.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QUndoCommand>
#include <utility>

namespace sonorix {

namespace {

bool Types(const QWidget* w) { return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w); }

// Ctrl+Z and its redo keys go to a text field only while it has typing of
// its own to undo or redo; then the window's Undo and Redo take them.
class FieldUndoFirst final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        const bool undo = key->matches(QKeySequence::Undo);
        const bool redo = key->matches(QKeySequence::Redo) ||
                          QKeySequence(key->keyCombination()) == QKeySequence(Qt::CTRL | Qt::Key_Y);
        if (!undo && !redo) return QObject::eventFilter(watched, event);
        bool own = false;
        if (auto* line = qobject_cast<QLineEdit*>(watched)) own = undo ? line->isUndoAvailable() : line->isRedoAvailable();
        if (auto* memo = qobject_cast<QPlainTextEdit*>(watched))
            own = undo ? memo->document()->isUndoAvailable() : memo->document()->isRedoAvailable();
        if (own) {
            event->accept();
            return true;
        }
        // Not accepted: the window's shortcut fires.
        event->ignore();
        return true;
    }
};

QString Plain(QString text) { return text.remove(QLatin1Char('&')).trimmed(); }

}  // namespace

class SetupHistory::Step final : public QUndoCommand {
public:
    Step(SetupHistory& history, const QString& name, Setup before, Setup after, int mergeId, int stretch)
        : QUndoCommand(name), history_(history), before_(std::move(before)), after_(std::move(after)),
          mergeId_(mergeId), stretch_(stretch) {}

    void undo() override { history_.Restore(before_); }
    void redo() override {
        // The first redo is the change already made in the controls.
        if (done_) history_.Restore(after_);
        done_ = true;
    }
    int id() const override { return mergeId_; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const Step*>(other);
        if (next->stretch_ != stretch_) return false;
        after_ = next->after_;
        // Typing taken back to where it began leaves no step.
        setObsolete(after_ == before_);
        return true;
    }

private:
    SetupHistory& history_;
    Setup before_;
    Setup after_;
    int mergeId_;
    int stretch_;
    bool done_ = false;
};

SetupHistory::SetupHistory(Parts parts, QObject* parent) : QObject(parent), parts_(std::move(parts)) {
    stack_.setUndoLimit(kSteps);
    undo_ = new QAction(QCoreApplication::translate("Sonorix", "&Undo"), this);
    undo_->setObjectName(QStringLiteral("AcUndo"));
    undo_->setShortcut(QKeySequence::Undo);
    redo_ = new QAction(QCoreApplication::translate("Sonorix", "&Redo"), this);
    redo_->setObjectName(QStringLiteral("AcRedo"));
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    const auto label = [this] {
        undo_->setEnabled(stack_.canUndo());
        redo_->setEnabled(stack_.canRedo());
        undo_->setText(stack_.canUndo() ? QCoreApplication::translate("Sonorix", "&Undo %1").arg(stack_.undoText())
                                        : QCoreApplication::translate("Sonorix", "&Undo"));
        redo_->setText(stack_.canRedo() ? QCoreApplication::translate("Sonorix", "&Redo %1").arg(stack_.redoText())
                                        : QCoreApplication::translate("Sonorix", "&Redo"));
    };
    connect(&stack_, &QUndoStack::indexChanged, this, label);
    connect(&stack_, &QUndoStack::cleanChanged, this, label);
    label();
    // A change seen but not yet recorded is a step before it is undone.
    connect(undo_, &QAction::triggered, this, [this] {
        Flush();
        stack_.undo();
    });
    connect(redo_, &QAction::triggered, this, [this] {
        Flush();
        stack_.redo();
    });
    connect(qApp, &QApplication::focusChanged, this, [this] {
        Flush();
        ++stretch_;
    });
    // Read once the event that changed a control is over: a voice switch
    // or a command sets many controls, and the setup is whole only after.
    pending_.setSingleShot(true);
    pending_.setInterval(0);
    connect(&pending_, &QTimer::timeout, this, &SetupHistory::Flush);
    current_ = parts_.read();
}

void SetupHistory::Flush() {
    pending_.stop();
    QWidget* source = std::exchange(source_, nullptr);
    if (!source || quiet_ > 0) return;
    Push(StepName(source), parts_.read(), typing_ ? source : nullptr);
}

void SetupHistory::Watch(QWidget& root) {
    auto* undoFirst = new FieldUndoFirst(this);
    for (QWidget* w : root.findChildren<QWidget*>()) {
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            // A spin box's own line edit is watched through the spin box.
            if (qobject_cast<QAbstractSpinBox*>(line->parentWidget()) || qobject_cast<QComboBox*>(line->parentWidget())) continue;
            connect(line, &QLineEdit::textChanged, this, [this, line] { Changed(line); });
            line->installEventFilter(undoFirst);
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            if (memo->isReadOnly()) continue;
            connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] { Changed(memo); });
            memo->installEventFilter(undoFirst);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->isCheckable()) {
                connect(button, &QAbstractButton::toggled, this, [this, button] { Changed(button); });
            } else {
                // What a command button changed is one step named after it.
                connect(button, &QAbstractButton::clicked, this, [this, button] {
                    if (quiet_ > 0) return;
                    source_ = button;
                    typing_ = false;
                    Flush();
                });
            }
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] { Changed(combo); });
        } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
            connect(spin, &QSpinBox::valueChanged, this, [this, spin] { Changed(spin); });
        }
    }
}

void SetupHistory::Record(const QString& name, const std::function<void()>& change) {
    Flush();
    ++quiet_;
    try {
        change();
    } catch (...) {
        --quiet_;
        // What the change did before it failed is still a step.
        Push(name, parts_.read(), nullptr);
        throw;
    }
    --quiet_;
    Push(name, parts_.read(), nullptr);
}

void SetupHistory::Reset() {
    pending_.stop();
    source_ = nullptr;
    stack_.clear();
    current_ = parts_.read();
}

void SetupHistory::Changed(QWidget* source) {
    if (quiet_ > 0) return;
    // Several controls in one event: one step, typing only when all of it is in one field.
    typing_ = (source_ == nullptr || source_ == source) && Types(source);
    source_ = source;
    pending_.start();
}

void SetupHistory::Push(const QString& name, const Setup& after, QWidget* typedIn) {
    if (quiet_ > 0 || after == current_) return;
    // Typing merges with the step before it while it is in the same field
    // and the same stretch; every other change is a step of its own.
    const int mergeId = typedIn ? static_cast<int>(qHash(typedIn) & 0x3fffffff) : -1;
    Setup before = std::move(current_);
    current_ = after;
    stack_.push(new Step(*this, name, std::move(before), after, mergeId, typedIn ? stretch_ : -1));
}

void SetupHistory::Restore(const Setup& setup) {
    pending_.stop();
    source_ = nullptr;
    ++quiet_;
    try {
        parts_.apply(setup);
    } catch (...) {
        --quiet_;
        current_ = parts_.read();
        throw;
    }
    --quiet_;
    current_ = parts_.read();
}

QString SetupHistory::StepName(QWidget* source) const {
    QString what;
    if (auto* button = qobject_cast<QAbstractButton*>(source)) {
        if (!button->isCheckable()) return Plain(button->text().isEmpty() ? button->accessibleName() : button->text());
        what = Plain(button->text());
    }
    if (what.isEmpty()) what = Plain(source->accessibleName());
    if (what.isEmpty()) {
        for (const QLabel* label : source->window()->findChildren<QLabel*>())
            if (label->buddy() == source) what = Plain(label->text()).remove(QLatin1Char(':'));
    }
    if (what.isEmpty()) {
        const QString tip = source->toolTip();
        const qsizetype colon = tip.indexOf(QLatin1Char(':'));
        if (colon > 0 && colon < 30) what = tip.left(colon);
    }
    if (what.isEmpty()) return QCoreApplication::translate("Sonorix", "Change of the setup");
    return QCoreApplication::translate("Sonorix", "Change of %1").arg(what);
}

QMenu* AddEditMenu(QMainWindow& window, QMenu* after, SetupHistory& history) {
    auto* menu = new QMenu(QCoreApplication::translate("Sonorix", "&Edit"), &window);
    menu->setObjectName(QStringLiteral("Edit1"));
    menu->setAccessibleName(QCoreApplication::translate("Sonorix", "Edit"));
    menu->addAction(history.undoAction());
    menu->addAction(history.redoAction());
    window.addAction(history.undoAction());
    window.addAction(history.redoAction());
    const QList<QAction*> menus = window.menuBar()->actions();
    const qsizetype at = menus.indexOf(after->menuAction());
    window.menuBar()->insertMenu(at >= 0 && at + 1 < menus.size() ? menus[at + 1] : nullptr, menu);
    return menu;
}

}  // namespace sonorix
