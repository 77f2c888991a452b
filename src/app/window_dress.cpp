// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_dress.h"

#include <QCoreApplication>
#include <QAction>
#include <QButtonGroup>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <iterator>
#include <utility>

#include "app/piano_roll.h"
#include "app/window_images.h"
#include "ui_TForm1.h"

namespace sonorix {

WindowParts DressWindow(Ui::TForm1& ui, QMainWindow& window) {
    WindowParts parts;
    const std::pair<QAction*, const char*> actionImages[] = {
        {ui.AcLoad1, "load_pi"}, {ui.AcLoad2, "load_any"}, {ui.AcClose, "close"},
        {ui.AcPlay, "play"},     {ui.AcStop, "stop"},      {ui.AcPause, "pause"},
        {ui.AcExportMidi, "export_midi"}, {ui.AcExportAudio, "export_audio"},
        {ui.AcLoad, "load_settings"},     {ui.AcSave, "save_settings"}};
    for (const auto& [action, image] : actionImages) action->setIcon(WindowIcon(QLatin1String(image)));
    // The program's only window; its dialogs take the icon from it.
    window.setWindowIcon(WindowIcon(QStringLiteral("sonorix")));
    ui.Image2->setPixmap(WindowPixmap(QStringLiteral("Image2")));
    // No size limits: below what the controls need, each page scrolls.
    window.layout()->setSizeConstraint(QLayout::SetNoConstraint);

    static const int kPanelWidths[] = {220, 55, 0};
    for (int i = 0; i < 3; ++i) {
        QLabel* panel = parts.statusPanels[std::size_t(i)] = new QLabel(&window);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        if (kPanelWidths[i] > 0) {
            panel->setFixedWidth(kPanelWidths[i]);
            ui.StatusBar1->addWidget(panel);
        } else {
            ui.StatusBar1->addWidget(panel, 1);
        }
    }

    // Tool buttons carry the names of the form's buttons, separators included.
    static const char* const kToolButtons[] = {"ToolButton1", "ToolButton6", "ToolButton7", "ToolButton8",
                                               "ToolButton3", "ToolButton2", "ToolButton5", "ToolButton4",
                                               "ToolButton9", "ToolButton11", "ToolButton10"};
    const auto toolActions = ui.ToolBar1->actions();
    for (qsizetype i = 0; i < toolActions.size() && i < qsizetype(std::size(kToolButtons)); ++i) {
        if (QWidget* w = ui.ToolBar1->widgetForAction(toolActions[i])) w->setObjectName(QLatin1String(kToolButtons[i]));
    }
    if (QWidget* pause = ui.ToolBar1->widgetForAction(ui.AcPause)) pause->setObjectName(QStringLiteral("ToolButtonPause"));
    ui.ToolBar1->setStyleSheet(QStringLiteral(
        "QToolBar#ToolBar1 { border: none; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
        "stop:0 palette(light), stop:1 palette(button)); }"));

    static const int kColumnWidths[] = {90, 50, 50, 210, 75, 50};
    for (int c = 0; c < kVoiceColumn; ++c) ui.ListView1->horizontalHeader()->resizeSection(c, kColumnWidths[c]);
    ui.ListView1->verticalHeader()->setDefaultSectionSize(ui.ListView1->fontMetrics().height() + 4);

    parts.randomModes = new QButtonGroup(&window);
    parts.randomModes->addButton(ui.RGRndMode0, 0);
    parts.randomModes->addButton(ui.RGRndMode1, 1);
    parts.randomModes->addButton(ui.RGRndMode2, 2);

    parts.fillFromScale = new QAction(QCoreApplication::translate("Sonorix", "Fill from &scale…"), &window);
    parts.fillFromScale->setObjectName(QStringLiteral("AcFillFromScale"));
    parts.fillFromScale->setStatusTip(QCoreApplication::translate("Sonorix", "Write the note table from a key and scale"));
    const auto fileActions = ui.File1->actions();
    const qsizetype presets = fileActions.indexOf(ui.Presets1->menuAction());
    ui.File1->insertAction(presets >= 0 && presets + 1 < fileActions.size() ? fileActions[presets + 1] : nullptr,
                           parts.fillFromScale);
    // Short, to fit the column under the note table at the window's start size.
    parts.fillFromScaleButton = new QToolButton(ui.GBMapping);
    parts.fillFromScaleButton->setText(QCoreApplication::translate("Sonorix", "Scale…"));
    parts.fillFromScaleButton->setObjectName(QStringLiteral("BtnFillFromScale"));
    parts.fillFromScaleButton->setAccessibleName(QCoreApplication::translate("Sonorix", "Fill from scale"));
    parts.fillFromScaleButton->setToolTip(QCoreApplication::translate("Sonorix", "Write the note table from a key and scale; Ctrl+Z in the table undoes it"));
    ui.GBMappingLayout->addWidget(parts.fillFromScaleButton, 4, 0, Qt::AlignLeft | Qt::AlignVCenter);

    // The roll above the list of the latest rows, with the readout above it.
    parts.positionLabel = new QLabel(ui.TabSheet2);
    parts.positionLabel->setObjectName(QStringLiteral("LabelPosition"));
    parts.positionLabel->setContentsMargins(4, 2, 4, 2);
    // A long readout is cut rather than widening the page.
    parts.positionLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    parts.roll = new TPianoRoll(ui.TabSheet2);
    parts.roll->setObjectName(QStringLiteral("PianoRoll"));
    parts.roll->setMinimumHeight(96);
    parts.positionLabel->setBuddy(parts.roll);
    // Export clip starts where the roll is: its button sits by the readout.
    parts.exportClipButton = new QToolButton(ui.TabSheet2);
    parts.exportClipButton->setObjectName(QStringLiteral("BtnExportClip"));
    parts.exportClipButton->setDefaultAction(ui.AcExportClip);
    parts.exportClipButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* readout = new QHBoxLayout;
    readout->setContentsMargins(0, 0, 0, 0);
    readout->addWidget(parts.positionLabel, 1);
    readout->addWidget(parts.exportClipButton);
    ui.TabSheet2Layout->insertLayout(0, readout);
    ui.TabSheet2Layout->insertWidget(1, parts.roll, 1);
    return parts;
}

void OpenMenusFromKeyboard(Ui::TForm1& ui, QMainWindow& window) {
    const std::pair<QMenu*, QString> menus[] = {{ui.File1, QCoreApplication::translate("Sonorix", "File")},
                                                {ui.Play1, QCoreApplication::translate("Sonorix", "Play")},
                                                {ui.Help1, QCoreApplication::translate("Sonorix", "Help")}};
    for (const auto& [menu, caption] : menus) {
        // A translation may choose its own access key.
        const QString title = caption.contains(QLatin1Char('&')) ? caption : QLatin1Char('&') + caption;
        menu->setTitle(title);
        menu->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
        menu->menuAction()->setText(title);
    }
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    QObject::connect(f10, &QShortcut::activated, &window, [&ui, &window] {
        window.menuBar()->setFocus(Qt::ShortcutFocusReason);
        window.menuBar()->setActiveAction(ui.File1->menuAction());
    });
}

void ShowVoiceColumn(QTableWidget& list, bool several) {
    if (several == (list.columnCount() > kVoiceColumn)) return;
    if (!several) {
        list.setColumnCount(kVoiceColumn);
        return;
    }
    list.setColumnCount(kVoiceColumn + 1);
    list.setHorizontalHeaderItem(kVoiceColumn, new QTableWidgetItem(QCoreApplication::translate("Sonorix", "Voice")));
    // The voice of a row comes first.
    list.horizontalHeader()->moveSection(kVoiceColumn, 0);
    list.horizontalHeader()->resizeSection(kVoiceColumn, 40);
}

}  // namespace sonorix
