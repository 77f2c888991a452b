// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_events.h"

#include <QAction>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <utility>

namespace sonorix {

namespace {

// Keeps only the URLs that name files on this machine. A null `mime` and a drag with no such URL
// both give an empty list, which the filter below takes as "not a file drop".
QStringList LocalFiles(const QMimeData* mime) {
    QStringList files;
    if (mime)
        for (const QUrl& url : mime->urls())
            if (url.isLocalFile()) files << url.toLocalFile();
    return files;
}

class FileDrops final : public QObject {
public:
    FileDrops(QObject* parent, std::function<void(const QString&)> open) : QObject(parent), open_(std::move(open)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* drag = static_cast<QDragMoveEvent*>(event);
                // Breaking out leaves the event to the watched widget, so text dragged into a
                // field still works as usual.
                if (LocalFiles(drag->mimeData()).isEmpty() || !(drag->possibleActions() & Qt::CopyAction)) break;
                // The action is set before accepting because the source may have proposed a move.
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
                // True keeps the widget's own handler from seeing the event and refusing it.
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                const QStringList files = LocalFiles(drop->mimeData());
                if (files.isEmpty() || !(drop->possibleActions() & Qt::CopyAction)) break;
                drop->setDropAction(Qt::CopyAction);
                drop->accept();
                for (const QString& file : files) open_(file);
                return true;
            }
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(const QString&)> open_;
};

class FieldShortcuts final : public QObject {
public:
    explicit FieldShortcuts(QWidget& window) : QObject(&window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt sends ShortcutOverride before it tries shortcuts; a field that accepts it gets the
        // key as typing.
        if (event->type() != QEvent::ShortcutOverride || !qobject_cast<QLineEdit*>(watched))
            return QObject::eventFilter(watched, event);
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        // Searched at each key press, so actions and shortcuts added later count too.
        for (const QAction* action : window_.findChildren<QAction*>()) {
            // Not delivered to the field and not accepted: the shortcut fires.
            if (action->isEnabled() && action->shortcuts().contains(pressed)) return true;
        }
        return false;
    }

private:
    QWidget& window_;
};

}  // namespace

void HandFileDropsTo(QWidget& window, std::function<void(const QString&)> open) {
    auto* drops = new FileDrops(&window, std::move(open));
    window.setAcceptDrops(true);
    window.installEventFilter(drops);
    // Drag events go to the child under the pointer that accepts drops, so each such child needs
    // the filter. Children made after this call are not covered.
    for (QWidget* w : window.findChildren<QWidget*>())
        if (w->acceptDrops()) w->installEventFilter(drops);
}

void LetShortcutsThroughFields(QWidget& window) {
    auto* shortcuts = new FieldShortcuts(window);
    // Covers the fields that exist now, so call it once the form is built.
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) edit->installEventFilter(shortcuts);
}

}  // namespace sonorix
