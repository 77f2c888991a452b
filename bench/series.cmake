# SPDX-License-Identifier: GPL-3.0-or-later
if(TARGET sonorix_cli)
  sonorix_add_bench(sonorix_series_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/series_bench.cpp
    DEPS Sonorix::Cli Sonorix::Ondemand Sonorix::Numbers Sonorix::Common)
endif()
