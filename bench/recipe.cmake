# SPDX-License-Identifier: GPL-3.0-or-later
sonorix_add_bench(sonorix_recipe_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/recipe_bench.cpp
  DEPS Sonorix::Recipe Sonorix::Score Sonorix::Data Sonorix::Common)
add_dependencies(sonorix_recipe_bench sonorix_pi_dat)
