# The programs and lcppn.dll share one C++ runtime, so exceptions and
# allocations may cross the DLL boundary. Its DLLs sit beside the programs.
set(ARD_RUNTIME_DLLS libstdc++-6.dll libwinpthread-1.dll)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  list(APPEND ARD_RUNTIME_DLLS libgcc_s_seh-1.dll)
else()
  list(APPEND ARD_RUNTIME_DLLS libgcc_s_dw2-1.dll)
endif()
file(MAKE_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
foreach(dll IN LISTS ARD_RUNTIME_DLLS)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "runtime DLL ${dll} not found (${path})")
  endif()
  file(COPY ${path} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
endforeach()

# Windows GUI programs with a wide entry point (wWinMain).
function(ard_gui_program target)
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  target_link_options(${target} PRIVATE -municode)
endfunction()

# Every program carries the common-controls 6 manifest; the architecture is
# "*" so that the x86-64 build does not fall back to the old controls.
set(ARD_MANIFEST_RC ${CMAKE_BINARY_DIR}/generated/AppManifest.rc)
file(WRITE ${ARD_MANIFEST_RC}.in "1 24 \"${CMAKE_SOURCE_DIR}/resources/common/app.manifest\"\n")
configure_file(${ARD_MANIFEST_RC}.in ${ARD_MANIFEST_RC} COPYONLY)
function(ard_add_manifest target)
  target_sources(${target} PRIVATE ${ARD_MANIFEST_RC})
  # The script names the manifest as a resource file, which the preprocessor's
  # dependency list leaves out.
  set_property(SOURCE ${ARD_MANIFEST_RC} APPEND PROPERTY OBJECT_DEPENDS
               ${CMAKE_SOURCE_DIR}/resources/common/app.manifest)
endfunction()
