// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/info_view.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include "info/link_detect.h"

namespace sonorix {

TInfoView::TInfoView(QWidget* parent) : QTextBrowser(parent) {
    setReadOnly(true);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUndoRedoEnabled(false);
    insertionFormat_.setFontWeight(QFont::Normal);
    // Keyboard activation of a focused link; mouse clicks are handled below.
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { emit urlClicked(url.toString(), Qt::LeftButton); });
    connect(document(), &QTextDocument::contentsChanged, this, &TInfoView::markLinks);
}

void TInfoView::clearLines() {
    clear();
    empty_ = true;
}

int TInfoView::lineCount() const { return empty_ ? 0 : document()->blockCount(); }

void TInfoView::addLine(const QString& text, TLineStyle style) {
    if (style == lsHeading) {
        insertionFormat_.setFontWeight(QFont::Bold);
        insertionFormat_.setFontUnderline(true);
        insertionFormat_.setFontItalic(false);
        insertionFormat_.setFontStrikeOut(false);
    } else if (style == lsPlain) {
        insertionFormat_.setFontWeight(QFont::Normal);
        insertionFormat_.setFontUnderline(false);
        insertionFormat_.setFontItalic(false);
        insertionFormat_.setFontStrikeOut(false);
    }
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (!empty_) cursor.insertBlock();
    cursor.insertText(text, insertionFormat_);
    empty_ = false;
}

void TInfoView::markLinks() {
    if (marking_) return;
    marking_ = true;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const std::string utf8 = text.toStdString();
        for (const LinkSpan& span : FindLinks(utf8)) {
            const QString url = QString::fromUtf8(utf8.data() + span.start, qsizetype(span.length));
            const qsizetype at = text.indexOf(url);
            if (at < 0) continue;
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + int(at));
            cursor.setPosition(block.position() + int(at + url.size()), QTextCursor::KeepAnchor);
            QTextCharFormat link = cursor.charFormat();
            link.setAnchor(true);
            link.setAnchorHref(url);
            link.setForeground(palette().link());
            link.setFontUnderline(true);
            cursor.mergeCharFormat(link);
        }
    }
    marking_ = false;
}

void TInfoView::mousePressEvent(QMouseEvent* event) {
    pressedAnchor_ = anchorAt(event->position().toPoint());
    if (!pressedAnchor_.isEmpty() && event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTextBrowser::mousePressEvent(event);
}

void TInfoView::mouseReleaseEvent(QMouseEvent* event) {
    const QString anchor = anchorAt(event->position().toPoint());
    const bool click = !anchor.isEmpty() && anchor == pressedAnchor_ &&
                       (event->button() == Qt::LeftButton || event->button() == Qt::RightButton);
    pressedAnchor_.clear();
    if (click) {
        event->accept();
        emit urlClicked(anchor, event->button());
        return;
    }
    QTextBrowser::mouseReleaseEvent(event);
}

void TInfoView::contextMenuEvent(QContextMenuEvent* event) {
    // A right click on a link opens it; no menu over links.
    if (!anchorAt(event->pos()).isEmpty()) {
        event->accept();
        return;
    }
    QTextBrowser::contextMenuEvent(event);
}

}  // namespace sonorix
