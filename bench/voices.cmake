# SPDX-License-Identifier: GPL-3.0-or-later
sonorix_add_bench(sonorix_voices_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/voices_bench.cpp DEPS Sonorix::Cli Sonorix::Data Sonorix::Ondemand Sonorix::Render Sonorix::Score)
add_dependencies(sonorix_voices_bench sonorix_pi_dat)
