# SPDX-License-Identifier: GPL-3.0-or-later
sonorix_add_bench(sonorix_stats_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/stats_bench.cpp
  DEPS Sonorix::Stats Sonorix::Data)
add_dependencies(sonorix_stats_bench sonorix_pi_dat)
