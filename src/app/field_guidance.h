// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Guidance in the form's fields for a newcomer: what each one is for, and a
// mark on a field or table whose text does not read as it looks (a red
// frame, the reason as tooltip and as accessible description).
#include <QObject>

#include "mapping/map_symbol.h"

QT_BEGIN_NAMESPACE
namespace Ui {
class TForm1;
}
QT_END_NAMESPACE

namespace sonorix {

struct DataSummary;

// "Data: 12,345 symbols, 38 distinct; 10 have a note", in the language of the run.
QString DataSummaryLine(const DataSummary& summary);

class FieldGuidance final : public QObject {
public:
    // Sets the tips and marks the fields and tables as they are now, and
    // again whenever their text changes.
    FieldGuidance(Ui::TForm1& ui, QObject* parent);

    void CheckFields();
    void CheckTable(TMapKind kind);

private:
    Ui::TForm1& ui_;
};

}  // namespace sonorix
