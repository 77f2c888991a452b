// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moving through the data: Go to, Find, a click in the roll, a step. The
// current position is the one the roll shows; while playing, moving it
// makes every voice go on from there, when stopped it becomes every
// voice's "Note from".
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

#include "score/setup.h"

QT_BEGIN_NAMESPACE
class QWidget;
namespace Ui {
class TForm1;
}
QT_END_NAMESPACE

namespace sonorix {

class DialogService;
class SetupFields;
class SetupLookup;
class TPianoRoll;
class Transport;

// The voices' ranges after a move to `position`, each as RangeMovedTo moves
// it: stopped, every voice's; playing, those that do not hold the position,
// as the run moves its voices.
void MoveVoicesTo(Setup& setup, std::int64_t position, std::int32_t dataSize, bool playing);

class PositionMoves {
public:
    // What the moves reach; the window owns all of it.
    struct Parts {
        Ui::TForm1& ui;
        QWidget& window;  // the dialogs' parent
        DialogService& dialogs;
        SetupFields& fields;
        TPianoRoll& roll;
        Transport& transport;
        SetupLookup& lookup;  // the voice shown, as a step sounds it
        const std::string& dataText;
        std::function<void(const QString&)> tell;
        // The roll at `position`, in view, and the readout with it.
        std::function<void(std::int64_t position)> showPosition;
        std::function<void()> keepTimeByDevice;
    };
    explicit PositionMoves(Parts parts) : p_(std::move(parts)) {}

    void AcGotoExecute();
    void AcFindExecute();
    void AcFindNextExecute();
    void GoToPosition(std::int64_t position);
    // One position on (or back); when stopped it sounds as Play would,
    // at most a second long, without waiting for it: the next step cuts it.
    void StepPosition(int delta);
    void GoToRangeEnd(bool last);

private:
    // `found`: what led there, said together with a moved range.
    void MoveToPosition(std::int64_t position, const QString& found);
    // The shown voice's range fields; "Note to" only when it changed.
    void ShowRange(const RunParameters& range, const RunParameters& before);
    // The Visualisation page in view, the roll taking the keys.
    void ShowRollFocused();
    std::int64_t RangeFirst() const;
    std::int64_t RangeLast() const;
    std::int32_t DataSize() const { return static_cast<std::int32_t>(p_.dataText.size()); }
    bool playing() const;

    Parts p_;
    QString findText_;
};

}  // namespace sonorix
