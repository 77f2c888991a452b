// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Undo and redo of the whole setup, kept as values: each step holds the
// setup before and after it, so a control added to the window joins the
// history without code of its own once it is read into the Setup.
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUndoStack>
#include <functional>

#include "score/setup.h"

QT_BEGIN_NAMESPACE
class QAction;
class QMainWindow;
class QMenu;
class QWidget;
QT_END_NAMESPACE

namespace sonorix {

class SetupHistory final : public QObject {
public:
    // How many steps are kept; the oldest go first.
    static constexpr int kSteps = 200;

    struct Parts {
        std::function<Setup()> read;
        // Sets the controls to a setup; a run under way hears it from its
        // next position.
        std::function<void(const Setup&)> apply;
    };
    SetupHistory(Parts parts, QObject* parent);

    // Every editing control under `root` records its changes: a switch, a
    // constant or a voice's value is a step of its own; typing in one field
    // is one step until the focus leaves it or another step comes between.
    void Watch(QWidget& root);
    // Runs `change`, which may touch many controls, as one step named
    // `name`; a change that leaves the setup as it was makes no step.
    void Record(const QString& name, const std::function<void()>& change);
    // Takes the setup as it now is as the start of the history, with no
    // step to undo.
    void Reset();

    QUndoStack& stack() { return stack_; }
    // "Undo Fill from scale" and "Redo ..." with their shortcuts (Ctrl+Z;
    // Ctrl+Shift+Z and Ctrl+Y); a text field with something of its own to
    // undo takes Ctrl+Z first.
    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }

private:
    class Step;
    void Changed(QWidget* source);
    // Records the change seen, if any, now.
    void Flush();
    void Push(const QString& name, const Setup& after, QWidget* typedIn);
    void Restore(const Setup& setup);
    QString StepName(QWidget* source) const;

    Parts parts_;
    QUndoStack stack_;
    QAction* undo_;
    QAction* redo_;
    Setup current_;      // the setup the last step left
    int quiet_ = 0;      // inside Record or a restore: controls do not record
    int stretch_ = 0;    // a stretch of typing ends when the focus moves
    QTimer pending_;     // a change seen, recorded once its event is over
    QWidget* source_ = nullptr;  // the control of that change
    bool typing_ = false;
};

// The Edit menu, after the File menu: Undo and Redo.
QMenu* AddEditMenu(QMainWindow& window, QMenu* after, SetupHistory& history);

}  // namespace sonorix
