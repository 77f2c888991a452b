# SPDX-License-Identifier: GPL-3.0-or-later
sonorix_add_bench(sonorix_notation_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/notation_bench.cpp
  DEPS Sonorix::Notation Sonorix::Score Sonorix::Data Sonorix::Common)
add_dependencies(sonorix_notation_bench sonorix_pi_dat)
