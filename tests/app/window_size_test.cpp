// SPDX-License-Identifier: GPL-3.0-or-later
// The window at sizes other than its start size: a larger window gives the
// tables and views the room; a smaller one keeps every control reachable.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>

#include "app/info_view.h"
#include "app/tform1.h"
#include "form_fixture.h"
#include "ui_TForm1.h"

namespace sonorix::testing {
namespace {

// Resizes the form, brings a page to the front and measures widget geometry once the layout has
// run. The helpers process pending events before they return, because widths and heights read
// earlier could still belong to the previous size or to a page not yet laid out. The tests cover
// exact pixels at the start size, growth measured against a baseline, and a small window where
// controls must stay whole inside their page's scroll area.
class WindowSizeTest : public FormFixture {
protected:
    void showAt(int width, int height) {
        // The size is set before the window is shown, so the first layout is already made for it.
        form_->resize(width, height);
        form_->show();
        QApplication::processEvents();
    }
    // A page is laid out when it is shown.
    void showPage(QWidget* page) {
        ui().PageControl1->setCurrentWidget(page);
        QApplication::processEvents();
    }
    static QScrollArea* scrollAreaOf(QWidget* w) {
        // The walk starts at the parent and looks for QScrollArea itself. Tables and text edits
        // derive only from QAbstractScrollArea, so they do not end the search. A null result means
        // that the control has no scrolling page around it, which the caller must check.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p)) return area;
        return nullptr;
    }
};

TEST_F(WindowSizeTest, AtTheStartSizeTheFormKeepsItsProportions) {
    showAt(562, 499);
    showPage(ui().TabSheet1);
    EXPECT_EQ(ui().GBManual->width(), 205);
    EXPECT_EQ(ui().GroupBox1->height(), 62);
    for (QPlainTextEdit* memo : {ui().MemoDef, ui().MemoDur, ui().MemoInst, ui().MemoVolume}) {
        // The tolerance accepts widths from 61 to 85 and heights from 126 to 176, while the group
        // boxes around are held to exact values.
        EXPECT_NEAR(memo->width(), 73, 12) << memo->objectName().toStdString();
        EXPECT_NEAR(memo->height(), 151, 25) << memo->objectName().toStdString();
    }
    showPage(ui().TabSheet2);
    EXPECT_EQ(ui().ListView1->height(), 185);
    showPage(ui().TabSheet3);
    EXPECT_EQ(ui().GBTest->height(), 105);
    // Nothing to scroll at the start size.
    for (QWidget* page : {ui().TabSheet1, ui().TabSheet2, ui().TabSheet3, ui().TabSheetInfo}) {
        // The page must be on show first: a scroll bar on a hidden page reports that it is not
        // visible, and the checks below would pass without proving anything.
        showPage(page);
        const QScrollArea* area = page->findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << page->objectName().toStdString();
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << page->objectName().toStdString();
    }
}

TEST_F(WindowSizeTest, ALargerWindowGoesToTheTablesAndViews) {
    // The baseline is taken page by page, since a page has its layout only once shown. TabSheet1
    // comes last so that it is the current page during the resize and its memos can be measured
    // straight after.
    showAt(562, 499);
    showPage(ui().TabSheet2);
    const QSize roll = form_->findChild<QWidget*>(QStringLiteral("PianoRoll"))->size();
    const int listWidth = ui().ListView1->width();
    showPage(ui().TabSheetInfo);
    const QSize info = form_->infoView()->size();
    showPage(ui().TabSheet3);
    const int toolsWidth = ui().GBMidiDev->width();
    const int soundFontWidth = ui().EditSoundFont->width();
    showPage(ui().TabSheet1);
    const QSize memo = ui().MemoDef->size();

    form_->resize(1200, 950);
    QApplication::processEvents();
    for (QPlainTextEdit* m : {ui().MemoDef, ui().MemoDur, ui().MemoInst, ui().MemoVolume}) {
        // The window grows from 562 to 1200 pixels in width, a little over twice, but the memos
        // must more than double because the fixed-width parts take none of the gain. A memo 73
        // wide has to exceed 146.
        EXPECT_GT(m->width(), memo.width() * 2) << m->objectName().toStdString();
        EXPECT_GT(m->height(), memo.height() * 2) << m->objectName().toStdString();
    }
    // The ranges and the data summary keep their size; the fields stay small.
    EXPECT_EQ(ui().GBManual->width(), 205);
    EXPECT_EQ(ui().GroupBox1->height(), 62);
    EXPECT_EQ(ui().EditDuration->width(), 49);
    showPage(ui().TabSheet2);
    const QSize bigRoll = form_->findChild<QWidget*>(QStringLiteral("PianoRoll"))->size();
    EXPECT_GT(bigRoll.width(), roll.width());
    EXPECT_GT(bigRoll.height(), roll.height());
    EXPECT_GT(ui().ListView1->width(), listWidth);
    showPage(ui().TabSheetInfo);
    EXPECT_GT(form_->infoView()->width(), info.width());
    EXPECT_GT(form_->infoView()->height(), info.height());
    showPage(ui().TabSheet3);
    EXPECT_GT(ui().GBMidiDev->width(), toolsWidth);
    EXPECT_GT(ui().EditSoundFont->width(), soundFontWidth);
    EXPECT_EQ(ui().GBTest->height(), 105);
}

// No size limit is declared; below what the controls need, each page
// scrolls, and no control is squeezed onto another.
TEST_F(WindowSizeTest, ASmallWindowScrollsToEveryControl) {
    showAt(320, 240);
    EXPECT_LE(form_->minimumSize().width(), 1);
    EXPECT_LE(form_->minimumSize().height(), 1);
    // This confirms that the window really took the small size; had it stayed larger, the reach
    // checks below would prove little.
    EXPECT_LE(form_->width(), 320);
    EXPECT_LE(form_->height(), 240);

    // The page is kept next to its control because the control is laid out only after that page
    // has been shown.
    struct Reach {
        QWidget* page;
        QWidget* control;
    };
    const Reach controls[] = {
        {ui().TabSheet1, ui().cbLoop},      {ui().TabSheet1, ui().ComboBoxIns}, {ui().TabSheet1, ui().EditVFrom},
        {ui().TabSheet1, ui().EditNoteTo},  {ui().TabSheet1, ui().MemoVolume},  {ui().TabSheet1, ui().LabelDataSize},
        {ui().TabSheet3, ui().BitBtn4},     {ui().TabSheet3, ui().BitBtn2},     {ui().TabSheet3, ui().EditRndSubset},
        {ui().TabSheet3, ui().BtnSoundFont}, {ui().TabSheet2, ui().ListView1},  {ui().TabSheetInfo, ui().BitBtn6},
    };
    for (const Reach& r : controls) {
        const std::string name = r.control->objectName().toStdString();
        showPage(r.page);
        const QScrollArea* area = scrollAreaOf(r.control);
        ASSERT_NE(area, nullptr) << name;
        // Whatever lies inside the scrolled contents can be scrolled to.
        const QRect inContents(r.control->mapTo(area->widget(), QPoint(0, 0)), r.control->size());
        // The position is mapped into the scrolled contents, not the viewport, so a control that
        // is out of sight at the moment still passes as long as scrolling can reach it.
        EXPECT_TRUE(area->widget()->rect().contains(inContents)) << name << " lies outside the scrolled page";
        // closestAcceptableSize with a zero size gives the smallest size the control's limits
        // allow, and expandedTo takes the larger value in each dimension. The result equals the
        // present size only if neither dimension is too small: a control of 40 by 20 that needs 50
        // by 15 expands to 50 by 20 and fails.
        EXPECT_EQ(r.control->size().expandedTo(QLayout::closestAcceptableSize(r.control, QSize(0, 0))),
                  r.control->size())
            << name << " is squeezed below its minimum";
    }

    // Squeezed, the mapping's controls still do not overlap.
    showPage(ui().TabSheet1);
    // geometry() is relative to a widget's parent, so a control added here must share its parent
    // with the others for the comparison to mean anything.
    const QWidget* mapping[] = {ui().MemoDef, ui().MemoDur, ui().MemoInst, ui().MemoVolume,
                                ui().EditDuration, ui().EditVol, ui().ComboBoxIns, ui().cbLoop};
    for (const QWidget* a : mapping) {
        for (const QWidget* b : mapping) {
            // A rectangle intersects itself, so the pair of a control with itself is left out.
            if (a == b) continue;
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << a->objectName().toStdString() << " overlaps " << b->objectName().toStdString();
        }
    }
}

}  // namespace
}  // namespace sonorix::testing
