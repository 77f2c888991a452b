# SPDX-License-Identifier: GPL-3.0-or-later
# Shared settings for every Sonorix target: warnings per target, not global.
function(sonorix_target_settings target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
      -Wno-sign-conversion)
    if(SONORIX_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  elseif(MSVC)
    target_compile_options(${target} PRIVATE /W4 /utf-8)
    if(SONORIX_WERROR)
      target_compile_options(${target} PRIVATE /WX)
    endif()
  endif()
endfunction()

if(SONORIX_SANITIZE)
  # The program's own code is instrumented (sonorix_sanitize); tests and
  # benchmarks only link the runtime: a fault in the code they call is still
  # caught where it happens, and their own gtest-heavy files, most of the
  # build, compile at a fraction of the cost.
  add_link_options(-fsanitize=address,undefined)
endif()

function(sonorix_sanitize target)
  if(SONORIX_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  endif()
endfunction()

if(SONORIX_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# The include root of the folder src/<folder>: a directory of the build tree
# that holds one symbolic link, named after the folder, to the folder. A
# target that sees this root reads the folder's headers as "<folder>/x.h"
# and no other folder's, so an include that points up a floor fails to
# compile instead of building by accident.
function(sonorix_include_root folder out_var)
  set(root ${PROJECT_BINARY_DIR}/include_roots/${folder})
  set(link ${root}/${folder})
  set(points_to "")
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} points_to)
  endif()
  # Made again when the sources moved, not on every configure.
  if(NOT points_to STREQUAL "${PROJECT_SOURCE_DIR}/src/${folder}")
    file(MAKE_DIRECTORY ${root})
    file(REMOVE ${link})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${link} SYMBOLIC)
  endif()
  set(${out_var} ${root} PARENT_SCOPE)
endfunction()

# The one way every folder declares its library and its tests.
#
# sonorix_add_library(<name> SOURCES ... [WIN32_SOURCES ...] [UNIX_SOURCES ...]
#                     [DEPS ...] [PRIVATE_DEPS ...] [WIN32_DEPS ...] [ALIAS Sonorix::X]
#                     [QT] [OBJECT])
# creates sonorix_<name> with the alias Sonorix::<Name> (CamelCase of the
# name, or ALIAS), whose headers are included as "<folder>/x.h" through the
# include root of its own folder and nothing else of src/. DEPS are linked
# PUBLIC, for libraries whose headers the library's own headers include;
# PRIVATE_DEPS for those only its sources use. Libraries of this project are
# named by their Sonorix:: alias, so a misspelt one fails at configure time
# rather than linking as a system library. QT runs moc, uic and rcc on it;
# OBJECT makes an object library, which keeps compiled-in resources that a
# static library would let the linker drop.
function(sonorix_add_library name)
  cmake_parse_arguments(ARG "QT;OBJECT" "ALIAS"
    "SOURCES;WIN32_SOURCES;UNIX_SOURCES;DEPS;PRIVATE_DEPS;WIN32_DEPS" ${ARGN})
  set(target sonorix_${name})
  if(ARG_OBJECT)
    add_library(${target} OBJECT)
  else()
    add_library(${target} STATIC)
  endif()
  sonorix_platform_sources(${target} "${ARG_SOURCES}" "${ARG_WIN32_SOURCES}" "${ARG_UNIX_SOURCES}")
  if(NOT ARG_ALIAS)
    set(ARG_ALIAS Sonorix::)
    string(REPLACE "_" ";" words ${name})
    foreach(word ${words})
      string(SUBSTRING ${word} 0 1 first)
      string(TOUPPER ${first} first)
      string(SUBSTRING ${word} 1 -1 rest)
      string(APPEND ARG_ALIAS ${first}${rest})
    endforeach()
  endif()
  add_library(${ARG_ALIAS} ALIAS ${target})
  foreach(dep ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    if(dep MATCHES "^sonorix_")
      message(FATAL_ERROR "${target}: link ${dep} by its Sonorix:: alias")
    endif()
  endforeach()
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  sonorix_include_root(${folder} root)
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  if(WIN32)
    target_link_libraries(${target} PRIVATE ${ARG_WIN32_DEPS})
  endif()
  if(ARG_QT)
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON
      AUTOUIC_SEARCH_PATHS ${CMAKE_CURRENT_SOURCE_DIR})
    # Generated ui_*.h headers, for the tests that reach into the form.
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/include)
  endif()
  sonorix_target_settings(${target})
  sonorix_sanitize(${target})
endfunction()

# sonorix_add_test(<name> SOURCES ... [WIN32_SOURCES ...] [UNIX_SOURCES ...]
#                  DEPS ... [MAIN] [DEPENDS ...]): one GoogleTest executable.
# MAIN: the sources bring their own main(); DEPENDS: targets built first
# where the build has them (pi.dat, the program). Registered test by test
# with CTest; a cross build registers each executable whole, so that the
# emulator starts once per executable.
function(sonorix_add_test name)
  cmake_parse_arguments(ARG "MAIN" "" "SOURCES;WIN32_SOURCES;UNIX_SOURCES;DEPS;DEPENDS" ${ARGN})
  add_executable(${name})
  sonorix_platform_sources(${name} "${ARG_SOURCES}" "${ARG_WIN32_SOURCES}" "${ARG_UNIX_SOURCES}")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  if(NOT ARG_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  sonorix_target_settings(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(${name} PRIVATE SONORIX_BUILD_DIR="${PROJECT_BINARY_DIR}")
  foreach(dependency ${ARG_DEPENDS})
    if(TARGET ${dependency})
      add_dependencies(${name} ${dependency})
    endif()
  endforeach()
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${name})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

function(sonorix_platform_sources target sources win32_sources unix_sources)
  target_sources(${target} PRIVATE ${sources})
  if(WIN32)
    target_sources(${target} PRIVATE ${win32_sources})
  else()
    target_sources(${target} PRIVATE ${unix_sources})
  endif()
endfunction()

function(sonorix_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  sonorix_target_settings(${name})
  # Shares the tests' default tables.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(${name} PRIVATE SONORIX_BUILD_DIR="${PROJECT_BINARY_DIR}")
endfunction()
