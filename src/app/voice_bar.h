// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's voices and which of them its fields show: the voice
// chooser, Add voice, Remove voice, and the shown voice's place (channel,
// pan, delay, Mute, Solo), shown only where it says something. The fields
// hold the voice shown; the others wait here as values, compiled for
// lookups.
#include <QObject>
#include <QString>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mapping/map_symbol.h"
#include "score/setup.h"

QT_BEGIN_NAMESPACE
namespace Ui {
class TForm1;
}
QT_END_NAMESPACE

namespace sonorix {

class VoiceBar final : public QObject {
public:
    // `readShown` reads the voice the fields hold now; `show` puts a voice
    // into them.
    VoiceBar(Ui::TForm1& ui, std::function<VoiceSetup()> readShown, std::function<void(const VoiceSetup&)> show,
             QObject* parent);

    std::size_t Count() const { return voices_.size(); }
    std::size_t Selected() const { return selected_; }
    // Voice `index` as stored: stale for the voice shown, whose fields
    // hold it. `index` below Count().
    const VoiceSetup& Stored(std::size_t index) const { return voices_.at(index).setup; }
    const std::array<MapTable, 4>& StoredTables(std::size_t index) const { return voices_.at(index).tables; }

    // Takes `voices` (at most kMaxVoices; none counts as one of defaults)
    // and shows voice 1.
    void Reset(const std::vector<VoiceSetup>& voices);
    // The fields keep what was typed for the voice shown and show voice
    // `index` (ignored outside the voices).
    void Select(std::size_t index);
    // A new voice after the last, shown; false when there are kMaxVoices.
    bool Add();
    // A copy of the voice shown (tables, source, place) after the last, on
    // the lowest channel no voice takes, and shown; false when there are
    // kMaxVoices.
    bool Duplicate();
    // The same, the copy reading `source`; the voice shown stays shown.
    bool DuplicateReading(const std::string& source);
    // Removes the voice shown and shows the one before it (the next when it
    // was voice 1); false when it is the only one.
    bool Remove();
    // Every stored voice's note range becomes from..to (the shown one's
    // fields are the caller's).
    void SetEveryRange(std::int32_t from, std::int32_t to);
    // Called after the voices or the voice shown changed.
    void setOnChanged(std::function<void()> changed) { changed_ = std::move(changed); }

    // "Voice 3", as the chooser names voice index 2.
    static QString VoiceName(std::size_t index);
    // "v.314: [voice3] is read as voice 2; there is no [voice2]" for a
    // settings file that skips a voice number; empty for one that does not.
    static QString RenumberedVoiceNotice(const QString& fileName);

private:
    struct StoredVoice {
        VoiceSetup setup;
        std::array<MapTable, 4> tables;  // compiled from setup.tables
    };
    void Store(std::size_t index, VoiceSetup voice);
    // Duplicate, reading `source` when given.
    bool Copy(const std::optional<std::string>& source);
    // The bar as the voices are: the chooser with the one shown, the voice's
    // place only when there are several or it is off channel 1.
    void ShowBar();
    // The source chooser as the voice shown has it.
    void ShowSource();
    void Changed();

    Ui::TForm1& ui_;
    std::function<VoiceSetup()> readShown_;
    std::function<void(const VoiceSetup&)> show_;
    std::vector<StoredVoice> voices_;
    std::size_t selected_ = 0;
    std::function<void()> changed_;
};

}  // namespace sonorix
