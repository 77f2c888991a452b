# SPDX-License-Identifier: GPL-3.0-or-later
if(SONORIX_BUILD_APP)
  sonorix_add_bench(sonorix_app_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/app_bench.cpp
    DEPS sonorix_app)
  add_dependencies(sonorix_app_bench sonorix_pi_dat)
endif()
