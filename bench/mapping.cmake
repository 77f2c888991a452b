# SPDX-License-Identifier: GPL-3.0-or-later
sonorix_add_bench(sonorix_mapping_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mapping_bench.cpp
  DEPS Sonorix::Mapping Sonorix::Data)
add_dependencies(sonorix_mapping_bench sonorix_pi_dat)
