# SPDX-License-Identifier: GPL-3.0-or-later
if(SONORIX_BUILD_APP)
  sonorix_add_bench(sonorix_app_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/app_bench.cpp
    DEPS Sonorix::App Sonorix::Data Sonorix::Midi Sonorix::Ondemand Sonorix::Score)
  add_dependencies(sonorix_app_bench sonorix_pi_dat)
endif()

if(SONORIX_BUILD_APP AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  # Not a Google Benchmark: a long run that prints a table (scripts/soak_bench.sh).
  add_executable(sonorix_soak ${CMAKE_CURRENT_LIST_DIR}/soak.cpp)
  target_link_libraries(sonorix_soak PRIVATE Sonorix::App Sonorix::Data Sonorix::Midi Sonorix::Ondemand)
  sonorix_target_settings(sonorix_soak)
  target_include_directories(sonorix_soak PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(sonorix_soak PRIVATE SONORIX_BUILD_DIR="${PROJECT_BINARY_DIR}")
  add_dependencies(sonorix_soak sonorix_pi_dat)
endif()
