# SPDX-License-Identifier: GPL-3.0-or-later
sonorix_add_bench(sonorix_transport_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/transport_bench.cpp
  DEPS Sonorix::Transport Sonorix::Data Sonorix::Score)
add_dependencies(sonorix_transport_bench sonorix_pi_dat)
