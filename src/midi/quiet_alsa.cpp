// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/quiet_alsa.h"

#ifdef SONORIX_HAVE_ALSA
#include <alsa/asoundlib.h>

#include <mutex>
#endif

namespace sonorix {

#ifdef SONORIX_HAVE_ALSA
namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAlsaErrors() {
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(&IgnoreAlsaError); });
}
bool MidiServiceOpens() {
    QuietAlsaErrors();
    snd_seq_t* seq = nullptr;
    if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_OUTPUT, SND_SEQ_NONBLOCK) < 0) return false;
    snd_seq_close(seq);
    return true;
}
#else
void QuietAlsaErrors() {}
bool MidiServiceOpens() { return true; }
#endif

}  // namespace sonorix
