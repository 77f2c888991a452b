# SPDX-License-Identifier: GPL-3.0-or-later
sonorix_add_bench(sonorix_smf_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/smf_bench.cpp DEPS Sonorix::Smf Sonorix::Common)
