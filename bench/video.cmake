# SPDX-License-Identifier: GPL-3.0-or-later
if(TARGET sonorix_video)
  sonorix_add_bench(sonorix_video_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/video_bench.cpp
    DEPS Sonorix::Video Sonorix::Data Sonorix::Ondemand Sonorix::Score)
  add_dependencies(sonorix_video_bench sonorix_pi_dat)
endif()
