# SPDX-License-Identifier: GPL-3.0-or-later
sonorix_add_bench(sonorix_render_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp
  DEPS Sonorix::Render Sonorix::Data Sonorix::Ondemand Sonorix::Score)
find_package(PkgConfig REQUIRED)
pkg_check_modules(BENCH_FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
pkg_check_modules(BENCH_SNDFILE REQUIRED IMPORTED_TARGET sndfile)
target_link_libraries(sonorix_render_bench PRIVATE PkgConfig::BENCH_FLUIDSYNTH PkgConfig::BENCH_SNDFILE)
add_dependencies(sonorix_render_bench sonorix_pi_dat)
sonorix_add_bench(sonorix_loudness_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/loudness_bench.cpp
  DEPS Sonorix::Render Sonorix::Data Sonorix::Ondemand Sonorix::Score)
target_link_libraries(sonorix_loudness_bench PRIVATE PkgConfig::BENCH_SNDFILE)
add_dependencies(sonorix_loudness_bench sonorix_pi_dat)
