// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The listening lab in the window: a Statistics page that follows the
// range, the data and the sources, and Describe, which hands a paragraph
// of the range to a screen reader as the roll's readout is.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <QObject>
#include <QString>

#include "score/setup.h"

class QAction;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QWidget;

namespace sonorix {

class NumbersLoader;
class TPianoRoll;
enum class Extreme;

class LabPanel : public QObject {
    Q_OBJECT
public:
    struct Window {
        QTabWidget* pages;
        QMenu* playMenu;
        TPianoRoll* roll;
        const NumbersLoader* numbers;  // the rows' numbers and labels, when loaded
        std::function<std::shared_ptr<const std::string>()> dataText;  // null or empty: no data
        std::function<Setup()> setup;
        std::function<QString()> dataName;
        std::function<void(const QString&)> tell;  // the status line
        std::function<void(std::int64_t)> goTo;    // moves the roll as a step does
    };
    LabPanel(Window window, QObject* parent);
    // Waits for a count still running: it takes well under a tenth of a second.
    ~LabPanel() override;

    // Counts again, on a thread of its own, when the page is in sight
    // (else once it is shown); the page shows the result once the newest
    // request is done.
    void Refresh();
    void Describe();
    // Voice 1's range: to the next longest run, or where the triple at the
    // roll's position next repeats.
    void JumpToRun();
    void JumpToTriple();
    // Voice 1's range: to the lowest (highest) of its numbers, and pressed
    // again to the next row that holds it.
    void JumpToLowest();
    void JumpToHighest();
    QString StatsText() const;
    QWidget* page() const;
    QString DescribedText() const { return described_; }
    QAction* describeAction() const { return describe_; }
    // Play > Listening test…; the window opens the test.
    QAction* listeningTestAction() const { return listeningTest_; }

signals:
    void statsReady();

private:
    void Start();
    void JumpToExtreme(Extreme which);
    void Show(const QString& text, std::uint64_t generation);

    Window w_;
    QPlainTextEdit* page_ = nullptr;
    QAction* describe_ = nullptr;
    QAction* listeningTest_ = nullptr;
    QString described_;
    std::thread worker_;
    std::uint64_t generation_ = 0;   // of the newest request
    bool running_ = false;
    bool pending_ = false;
    bool stale_ = true;  // changed while out of sight
};

// The page's text of `setup` over `text`: each voice's counts, χ², longest
// run and most repeated pairs and triples, in the window's language.
QString LabStatsText(const std::string& text, const Setup& setup);

}  // namespace sonorix
