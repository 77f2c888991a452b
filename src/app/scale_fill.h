// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Fill from scale...": the note table written from a key and scale.
#include <QString>

#include "app/dialogs.h"

class QPlainTextEdit;

#include "mapping/note_names.h"

namespace sonorix {

// Replaces `memo`'s lines with one "symbol=note" line per symbol of the
// request, as a single edit that Ctrl+Z undoes. Returns what to tell the
// user: what was filled and what was left out, or why nothing was;
// `filled` says whether the table was written.
QString FillNoteTable(QPlainTextEdit& memo, const ScaleRequest& request, bool* filled = nullptr,
                      NoteNaming naming = NoteNaming::Stored);

}  // namespace sonorix
