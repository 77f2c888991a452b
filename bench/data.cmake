# SPDX-License-Identifier: GPL-3.0-or-later
sonorix_add_bench(sonorix_data_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/data_bench.cpp
  DEPS Sonorix::Data Sonorix::Common)
add_dependencies(sonorix_data_bench sonorix_pi_dat)
