# SPDX-License-Identifier: GPL-3.0-or-later
sonorix_add_bench(sonorix_settings_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_bench.cpp
  DEPS Sonorix::Score Sonorix::Common Sonorix::Settings)
