// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The setup as the form's controls hold it: read into a value, set from
// one, and looked up live, so that a run hears an edit at its next position.
#include <QObject>
#include <QStringList>
#include <array>
#include <cstdint>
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

    // One lookup over the current tables, switches and constants.
    MapResult Map(std::string_view dataText, std::int64_t position, TMapKind kind);
    // A memo's table, compiled again only after its text changed.
    const MapTable& Table(TMapKind kind);

private:
    Ui::TForm1& ui_;
    std::array<MapTable, 4> tables_;
    std::array<bool, 4> dirty_{true, true, true, true};
};

}  // namespace sonorix
