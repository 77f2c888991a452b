# SPDX-License-Identifier: GPL-3.0-or-later
sonorix_add_bench(sonorix_numbers_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/numbers_bench.cpp
  DEPS Sonorix::Numbers Sonorix::Common)
