// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The read-only rich-text view of the info tab. It finds web addresses in
// its own text and shows them as links; a link pressed and released with
// the left or the right button raises urlClicked.
#include <QTextBrowser>
#include <QTextCharFormat>

#include "info/info_pages.h"

namespace sonorix {

class TInfoView : public QTextBrowser {
    Q_OBJECT
public:
    explicit TInfoView(QWidget* parent = nullptr);

    // Appends one line in a style; lsInherit keeps the insertion point's.
    void addLine(const QString& text, TLineStyle style);
    void clearLines();
    int lineCount() const;

signals:
    void urlClicked(const QString& url, Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void markLinks();

    QTextCharFormat insertionFormat_;  // the style the next line is added in
    bool empty_ = true;
    bool marking_ = false;
    QString pressedAnchor_;
};

}  // namespace sonorix
