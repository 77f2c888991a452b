// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The setup as the form's controls hold it: read into a value, set from
// one, and looked up live, so that a run hears an edit at its next position.
// The controls show one voice at a time; the others wait in the voice bar
// as values and are looked up from them.
#include <QObject>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/voice_bar.h"
#include "mapping/map_symbol.h"
#include "score/setup.h"

QT_BEGIN_NAMESPACE
class QComboBox;
class QLabel;
class QPlainTextEdit;
namespace Ui {
class TForm1;
}
QT_END_NAMESPACE

namespace sonorix {

// The lines of a memo: a final line break does not add an empty line.
QStringList MemoLines(const QPlainTextEdit* memo);
std::vector<std::string> ToStdLines(const QStringList& lines);

class SetupFields final : public QObject {
public:
    SetupFields(Ui::TForm1& ui, QObject* parent);

    // Everything but the SoundFont, which is the window's own choice.
    Setup Read() const;
    void Apply(const Setup& setup);
    // The range and offsets, read leniently as every field is.
    RunParameters Range() const;

    // One lookup over the current tables, switches and constants of the
    // voice shown.
    MapResult Map(std::string_view dataText, std::int64_t position, TMapKind kind);
    // The same for voice `index`: the controls for the voice shown, its
    // stored values for another; nothing for a voice the setup lacks.
    MapResult MapVoice(std::size_t index, std::string_view dataText, std::int64_t position, TMapKind kind);
    // A memo's table, compiled again only after its text changed.
    const MapTable& Table(TMapKind kind);

    // Musical time as the Speed, Tempo and Meter fields hold it: a tempo or
    // meter that does not read is none.
    MusicalTime Time() const;
    void ApplyTime(const MusicalTime& time);
    // How voice `index` is timed now, for a run that hears a change at its
    // next position.
    VoiceTime TimeOfVoice(std::size_t index) const;

    // The range of voice `index`: the fields' for the voice shown, voice
    // 1's for a voice the setup lacks.
    RunParameters VoiceRange(std::size_t index) const;
    // A copy of the voice shown that reads `source`, after the last; false
    // when there are already 16.
    bool AddVoiceReading(const std::string& source);
    // Where voice `index` reads its symbols (VoiceSetup::source).
    std::string VoiceSource(std::size_t index) const;
    // Every voice's note range becomes from..to, the shown one's fields too.
    void SetEveryRange(std::int32_t from, std::int32_t to);
    // The MIDI channel of voice `index`: the control's for the voice shown,
    // 1 for a voice the setup lacks.
    std::int32_t VoiceChannel(std::size_t index) const;
    std::size_t VoiceCount() const { return bar_->Count(); }
    std::size_t SelectedVoice() const { return bar_->Selected(); }
    // As VoiceBar's.
    void SelectVoice(std::size_t index) { bar_->Select(index); }
    bool AddVoice() { return bar_->Add(); }
    bool RemoveVoice() { return bar_->Remove(); }
    void setOnVoicesChanged(std::function<void()> changed) { bar_->setOnChanged(std::move(changed)); }
    // How the shown voice's note table names notes, and its choice
    // ("ComboNoteNames", beside the note table).
    NoteNaming ShownNoteNaming() const;
    QComboBox* noteNamesChoice() const { return noteNames_; }

private:
    VoiceSetup ReadVoice() const;
    void ShowNoteConvention();
    void ApplyVoice(const VoiceSetup& voice);

    Ui::TForm1& ui_;
    std::array<MapTable, 4> tables_;
    std::array<bool, 4> dirty_{true, true, true, true};
    QComboBox* noteNames_;      // in the form
    QLabel* noteConvention_;    // "C4 here is MIDI 72; middle C is C3"
    VoiceBar* bar_;  // a child
};

}  // namespace sonorix
