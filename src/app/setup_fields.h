// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The setup as the form's controls hold it: read into a value, set from
// one, and looked up live, so that a run hears an edit at its next position.
// The controls show one voice at a time; the others wait here as values
// and are looked up from them.
#include <QObject>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "mapping/map_symbol.h"
#include "score/setup.h"

QT_BEGIN_NAMESPACE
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

    // The range of voice `index`: the fields' for the voice shown, voice
    // 1's for a voice the setup lacks.
    RunParameters VoiceRange(std::size_t index) const;
    // The MIDI channel of voice `index`: the control's for the voice shown,
    // 1 for a voice the setup lacks.
    std::int32_t VoiceChannel(std::size_t index) const;
    std::size_t VoiceCount() const { return voices_.size(); }
    std::size_t SelectedVoice() const { return selected_; }
    // The controls keep what was typed for the voice shown and show voice
    // `index` (ignored outside the voices).
    void SelectVoice(std::size_t index);
    // A new voice after the last, shown; false when there are already four.
    bool AddVoice();
    // Removes the voice shown and shows the one before it (the next when it
    // was voice 1); false when it is the only one.
    bool RemoveVoice();
    // Called after the voices or the voice shown changed.
    void setOnVoicesChanged(std::function<void()> changed) { voicesChanged_ = std::move(changed); }

private:
    struct StoredVoice {
        VoiceSetup setup;
        std::array<MapTable, 4> tables;  // compiled from setup.tables
    };
    VoiceSetup ReadVoice() const;
    void ApplyVoice(const VoiceSetup& voice);
    void Store(std::size_t index, VoiceSetup voice);
    // The voice bar as the voices are: buttons, the one shown checked, the
    // voice's own fields only when there are several.
    void ShowVoiceBar();

    Ui::TForm1& ui_;
    std::array<MapTable, 4> tables_;
    std::array<bool, 4> dirty_{true, true, true, true};
    // Every voice; the entry of the voice shown is stale while the controls hold it.
    std::vector<StoredVoice> voices_;
    std::size_t selected_ = 0;
    std::function<void()> voicesChanged_;
};

}  // namespace sonorix
