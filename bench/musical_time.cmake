# SPDX-License-Identifier: GPL-3.0-or-later
sonorix_add_bench(sonorix_musical_time_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/musical_time_bench.cpp DEPS Sonorix::Cli Sonorix::Data Sonorix::Ondemand Sonorix::Score)
add_dependencies(sonorix_musical_time_bench sonorix_pi_dat)
