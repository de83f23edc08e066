# Test programs: GoogleTest built with the cross compiler, one program per
# library, each registered with CTest to run under Wine (x86-64 only: the
# x86 build is a compile check on machines that cannot run 32-bit code).
option(ARD_TESTS "Build the test programs" ON)
# The compile check settles the 32-bit cleanliness of what ships: the test
# programs never run on x86, and their sources were over a third of the
# check's compiling. ARD_COMPILE_CHECK_TESTS=ON compiles them there too.
option(ARD_COMPILE_CHECK_TESTS "Compile the test programs' sources in a compile check" OFF)
if(ARD_COMPILE_CHECK AND NOT ARD_COMPILE_CHECK_TESTS)
  set(ARD_TESTS OFF)
endif()
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  set(ARD_RUN_TESTS_DEFAULT ON)
else()
  set(ARD_RUN_TESTS_DEFAULT OFF)
endif()
option(ARD_RUN_TESTS "Register the test programs with CTest" ${ARD_RUN_TESTS_DEFAULT})
set(ARD_WINE_RUN ${CMAKE_SOURCE_DIR}/tools/wine-run)

if(ARD_TESTS)
  enable_testing()
  set(ARD_GTEST_SRC /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(CMAKE_UNITY_BUILD_SAVED ${CMAKE_UNITY_BUILD})
  set(CMAKE_UNITY_BUILD OFF)
  add_subdirectory(${ARD_GTEST_SRC} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(CMAKE_UNITY_BUILD ${CMAKE_UNITY_BUILD_SAVED})
  foreach(t gtest gtest_main gmock gmock_main)
    if(TARGET ${t})
      target_compile_options(${t} PRIVATE -w)
    endif()
  endforeach()
  # Starts each test program on a desktop of its own (see its source).
  add_executable(ard_desktop_run ${CMAKE_SOURCE_DIR}/tests/common/desktop/DesktopRun.cpp)
  # The test programs' operator delete: it fails the test that deletes what
  # is no live heap block (see its source).
  add_library(ard_heap_delete_guard OBJECT ${CMAKE_SOURCE_DIR}/tests/common/HeapDeleteGuard.cpp)
  target_link_libraries(ard_heap_delete_guard PRIVATE gmock gtest)
endif()

# ard_add_test_program(<target> SOURCES <files...> [LIBS <libs...>] [TIMEOUT <s>])
# In a compile check the program's sources are compiled and not linked.
function(ard_add_test_program target)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(ARD_COMPILE_CHECK)
    add_library(${target} OBJECT ${T_SOURCES})
  else()
    add_executable(${target} ${T_SOURCES} $<TARGET_OBJECTS:ard_heap_delete_guard>)
  endif()
  target_link_libraries(${target} PRIVATE ${T_LIBS} gmock gtest_main)
  # Helpers every test program may use (tests/common).
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
  # Test sources share batches as the libraries' do: each batch pays for the
  # precompiled header once instead of each source.
  if(ARD_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  else()
    set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  endif()
  # Test code is mostly calls into the libraries, which keep their own
  # optimisation: at -O1 it compiles about a quarter faster.
  if(NOT ARD_COMPILE_CHECK)
    target_compile_options(${target} PRIVATE $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CONFIG:Release>>:-O1>)
  endif()
  ard_add_manifest(${target})
  if(ARD_RUN_TESTS)
    if(NOT T_TIMEOUT)
      set(T_TIMEOUT 300)
    endif()
    add_test(NAME ${target}
             COMMAND ${ARD_WINE_RUN} $<TARGET_FILE:ard_desktop_run> $<TARGET_FILE:${target}> --gtest_color=no
             WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    # Wine ends a program whose other thread crashed with exit code 0: its
    # report of the crash fails the test.
    set_tests_properties(${target} PROPERTIES TIMEOUT ${T_TIMEOUT}
                         FAIL_REGULAR_EXPRESSION "wine: Unhandled ")
  endif()
endfunction()
