// SPDX-License-Identifier: GPL-3.0-or-later
// The libsndfile functions the program calls, forwarded to the library
// opened on first use, with the library's own signatures.
#include <sndfile.h>

#include "ondemand/on_demand_audio.h"

namespace sonorix {

OnDemandLibrary& SndfileLibrary() {
    static OnDemandLibrary library(SONORIX_SNDFILE_SONAME);
    return library;
}

}  // namespace sonorix

SONORIX_FORWARD(SndfileLibrary, int, sf_format_check, (const SF_INFO* info), (info), SF_FALSE)
SONORIX_FORWARD(SndfileLibrary, SNDFILE*, sf_open_fd, (int fd, int mode, SF_INFO* info, int closeFd),
                (fd, mode, info, closeFd), nullptr)
SONORIX_FORWARD(SndfileLibrary, int, sf_command, (SNDFILE * file, int command, void* data, int size),
                (file, command, data, size), 0)
SONORIX_FORWARD(SndfileLibrary, sf_count_t, sf_writef_float, (SNDFILE * file, const float* frames, sf_count_t count),
                (file, frames, count), 0)
SONORIX_FORWARD(SndfileLibrary, int, sf_close, (SNDFILE * file), (file), SF_ERR_SYSTEM)
SONORIX_FORWARD(SndfileLibrary, const char*, sf_strerror, (SNDFILE * file), (file), "libsndfile is not loaded")
