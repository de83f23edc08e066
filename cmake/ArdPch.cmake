# Precompiled headers: Windows', the C++ library's, our MFC layer's and
# GoogleTest's headers are parsed once per build instead of once per
# translation unit (test programs are not built in unity batches, so each of
# their sources paid for them in full).
#
# Set centrally for every target of ours once all folders are added, from
# what the target links: a target that reaches mfc_win gets <afxwin.h>, one
# that reaches only mfc_core <afx.h>, a test program GoogleTest as well; the
# targets of one kind share one header (one made per target costs about as
# much as it saves). Headers are named with angle brackets so that the generated header holds
# no absolute path and compiler-cache hits carry across clones; ccache needs
# its settings for precompiled headers (tools/build.sh) and, with GCC,
# -fpch-preprocess.
option(ARD_PCH "Precompile the common headers of each target" ON)

set(ARD_PCH_STD_HEADERS
  <algorithm> <cmath> <cstdlib> <cstring> <functional> <map> <memory>
  <string> <utility> <vector>)

# Every target defined below folder <dir>.
function(_ard_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _ard_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The targets <target> links, directly or through others.
function(_ard_linked_closure target out)
  set(closure "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    get_target_property(type ${current} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(iface ${current} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND links ${iface})
    endif()
    foreach(link IN LISTS links)
      # $<LINK_LIBRARY:WHOLE_ARCHIVE,lib> and similar wrappers name a target too.
      string(REGEX REPLACE "^\\$<[A-Z_]+:([A-Z_]+,)?" "" link "${link}")
      string(REGEX REPLACE ">+$" "" link "${link}")
      if(TARGET ${link} AND NOT link IN_LIST closure)
        list(APPEND closure ${link})
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${closure} PARENT_SCOPE)
endfunction()

# The target that makes the precompiled header of one group of targets,
# with the group's usage requirements and nothing else.
function(_ard_pch_host host headers libs)
  if(TARGET ${host})
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/generated/ArdPch.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Compiled for the precompiled header only.\n")
  endif()
  add_library(${host} OBJECT EXCLUDE_FROM_ALL ${source})
  # The libraries' usage requirements without linking them: the libraries
  # themselves use the header.
  foreach(lib IN LISTS libs)
    target_include_directories(${host} PRIVATE $<TARGET_PROPERTY:${lib},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${host} PRIVATE $<TARGET_PROPERTY:${lib},INTERFACE_COMPILE_DEFINITIONS>)
    target_compile_options(${host} PRIVATE $<TARGET_PROPERTY:${lib},INTERFACE_COMPILE_OPTIONS>)
  endforeach()
  set_target_properties(${host} PROPERTIES UNITY_BUILD OFF)
  target_precompile_headers(${host} PRIVATE ${ARD_PCH_STD_HEADERS} ${headers})
  _ard_pch_preprocess(${host})
endfunction()

# ccache hashes a precompiled header's contents only with GCC's
# -fpch-preprocess.
function(_ard_pch_preprocess target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
  endif()
endfunction()

# Targets with the same usage requirements share one precompiled header:
# those that reach mfc_win, those that reach only mfc_core, each with and
# without GoogleTest and apart by the compile definitions and options that
# their libraries hand on.
function(ard_precompile_headers)
  if(NOT ARD_PCH)
    return()
  endif()
  _ard_collect_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(dir ${target} SOURCE_DIR)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
       OR NOT dir MATCHES "^${CMAKE_SOURCE_DIR}/")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(NOT sources)
      continue()
    endif()
    _ard_linked_closure(${target} linked)
    list(APPEND linked ${target})
    list(SORT linked)
    if("mfc_win" IN_LIST linked)
      set(group win)
      set(headers <afxwin.h>)
      set(libs mfc_win)
    elseif("mfc_core" IN_LIST linked)
      set(group core)
      set(headers <afx.h>)
      set(libs mfc_core)
    else()
      set(group plain)
      set(headers "")
      set(libs "")
    endif()
    if("gtest" IN_LIST linked)
      string(APPEND group _tests)
      list(APPEND headers <gtest/gtest.h>)
      list(APPEND libs gtest)
    endif()
    if(NOT headers)
      continue()
    endif()
    # A header made without a definition the target sees (or with one it
    # does not) goes unused: libraries that hand definitions or options to
    # their users make groups of their own.
    foreach(lib IN LISTS linked)
      if(lib IN_LIST libs OR lib MATCHES "^(gtest|gtest_main|gmock|gmock_main)$")
        continue()
      endif()
      get_target_property(defs ${lib} INTERFACE_COMPILE_DEFINITIONS)
      get_target_property(opts ${lib} INTERFACE_COMPILE_OPTIONS)
      if(defs OR opts)
        string(APPEND group _${lib})
        list(APPEND libs ${lib})
      endif()
    endforeach()
    _ard_pch_host(ard_pch_${group} "${headers}" "${libs}")
    target_precompile_headers(${target} REUSE_FROM ard_pch_${group})
    _ard_pch_preprocess(${target})
  endforeach()
endfunction()
