// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/voice_texts.h"

#include <QCoreApplication>

#include "app/numbers_loader.h"
#include "app/setup_fields.h"
#include "score/navigation.h"

namespace sonorix {

// Finds the text a voice reads and tells when a range runs past the shared data. Of gives the
// shared data for a voice without a source or beyond the cache, and otherwise a cached text, made
// again when its source, range, data generation, numbers file or folder differs. DataChanged just
// raises the generation, so the work waits for the next Of. The reference returned points into
// this object, and a later call may rewrite what it refers to.
const VoiceText& VoiceTexts::Of(std::size_t index) {
    const std::string source = p_.fields.VoiceSource(index);
    if (source.empty() || index >= cached_.size()) {
        shared_.text = p_.dataText;
        shared_.rows = p_.numbers.loaded();
        return shared_;
    }
    Cached& cached = cached_[index];
    // Only a control is made from its range; reading the fields costs.
    const bool control = source.starts_with("shuffle:") || source.starts_with("random:");
    // Other sources keep the default range here, so editing their range does not make the text
    // again.
    const RunParameters range = control ? p_.fields.VoiceRange(index) : RunParameters{};
    // A fresh slot has generation 0 while generation_ starts at 1, so it cannot match. The slot's
    // shared pointer keeps the old numbers file alive, so a new one cannot turn up at the same
    // address.
    const bool same = cached.source == source && cached.range == range && cached.generation == generation_ &&
                      cached.numbers == p_.numbers.file() && cached.folder == p_.sourceFolder;
    if (!same) {
        Setup setup;
        setup.voices.resize(index + 1);
        setup.voices[index].source = source;
        setup.voices[index].range = range;
        setup.numbers = p_.numbers.rules();
        const SharedData shared{p_.dataText, p_.numbers.loaded(), nullptr, p_.numbers.file(), p_.sourceFolder};
        cached = {source, range, generation_, p_.numbers.file(), p_.sourceFolder, ResolveSource(shared, setup, index)};
        // Told when the text is made: a failed text is cached too, so later lookups stay quiet.
        if (!cached.text.problem.empty()) p_.tell(QString::fromStdString(cached.text.problem));
    }
    return cached.text;
}

void VoiceTexts::TellRangeBeyondData(const Setup& setup) {
    const auto size = static_cast<std::int64_t>(p_.dataText.size());
    if (size == 0) return;  // the guidance says how to load some
    for (std::size_t i = 0; i < setup.voices.size(); ++i) {
        const VoiceSetup& v = setup.voices[i];
        if (!v.source.empty()) continue;
        const QString voice = setup.voices.size() > 1 ? QCoreApplication::translate("Sonorix", "Voice %1: ").arg(i + 1) : QString();
        const QString count = QString::fromStdString(FormatCount(size));
        const QString symbols = (p_.numbers.loaded() ? QCoreApplication::translate("Sonorix", "%1 rows")
                                                     : QCoreApplication::translate("Sonorix", "%1 symbols"))
                                    .arg(count);
        // A range of 1200–1500 over 1000 symbols would meet both tests, so the start is checked
        // first; 900–1200 is told by the second, 900–1000 by neither.
        if (v.range.noteFrom > size) {
            p_.tell(voice + QCoreApplication::translate("Sonorix", "the range starts at %1, past the end of the data (%2)")
                                .arg(QString::fromStdString(FormatCount(v.range.noteFrom)), symbols));
            return;
        }
        if (v.range.noteTo > size) {
            p_.tell(voice + QCoreApplication::translate("Sonorix", "the data (%1) end before the range %2–%3; it plays to %4")
                                .arg(symbols, QString::fromStdString(FormatCount(v.range.noteFrom)),
                                     QString::fromStdString(FormatCount(v.range.noteTo)),
                                     QString::fromStdString(FormatCount(size))));
            return;
        }
    }
}

}  // namespace sonorix
