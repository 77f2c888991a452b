// SPDX-License-Identifier: GPL-3.0-or-later
#include "ondemand/sound_font_loader.h"

#ifdef __linux__
#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "ondemand/audio_libraries.h"
#endif

namespace sonorix {

#ifdef __linux__
namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

std::FILE* File(void* handle) { return static_cast<std::FILE*>(handle); }

// A regular file only, as FluidSynth's own reader: opening a pipe would wait
// for a writer, and the load with it.
void* Open(const char* fileName) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileName, error)) return nullptr;
    return std::fopen(fileName, "rb");
}

int Read(void* buffer, fluid_long_long_t count, void* handle) {
    // Only whole huge pages inside the buffer: what lies around it may be
    // the heap's, and is left as it is. Advice that is not taken changes
    // nothing but the speed.
    const auto start = reinterpret_cast<std::uintptr_t>(buffer);
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (start + static_cast<std::uintptr_t>(count)) & ~(kHugePage - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    const auto size = static_cast<std::size_t>(count);
    return std::fread(buffer, 1, size, File(handle)) == size ? FLUID_OK : FLUID_FAILED;
}

int Seek(void* handle, fluid_long_long_t offset, int origin) {
    return fseeko(File(handle), static_cast<off_t>(offset), origin) == 0 ? FLUID_OK : FLUID_FAILED;
}

fluid_long_long_t Tell(void* handle) { return ftello(File(handle)); }

int Close(void* handle) { return std::fclose(File(handle)) == 0 ? FLUID_OK : FLUID_FAILED; }

}  // namespace

void UseSampleLoader(fluid_synth_t* synth, fluid_settings_t* settings) {
    // A synth exists, so FluidSynth has loaded.
    const FluidSynthCalls& fluid = *FluidSynth();
    fluid_sfloader_t* loader = fluid.new_fluid_defsfloader(settings);
    if (!loader) return;
    fluid.fluid_sfloader_set_callbacks(loader, Open, Read, Seek, Tell, Close);
    // The synth owns it, and asks it before its own.
    fluid.fluid_synth_add_sfloader(synth, loader);
}
#else
void UseSampleLoader(fluid_synth_t*, fluid_settings_t*) {}
#endif

}  // namespace sonorix
