# SPDX-License-Identifier: GPL-3.0-or-later
if(TARGET sonorix_jobs AND TARGET sonorix_video)
  sonorix_add_bench(sonorix_jobs_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/jobs_bench.cpp
    DEPS Sonorix::Jobs Sonorix::Data Sonorix::Ondemand)
  add_dependencies(sonorix_jobs_bench sonorix_pi_dat)
endif()
