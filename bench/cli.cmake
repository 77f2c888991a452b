# SPDX-License-Identifier: GPL-3.0-or-later
sonorix_add_bench(sonorix_cli_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/cli_bench.cpp DEPS Sonorix::Cli Sonorix::Data Sonorix::Ondemand Sonorix::Score Sonorix::Smf)
add_dependencies(sonorix_cli_bench sonorix_pi_dat)
