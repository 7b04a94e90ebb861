# The Windows resources of the deliverables: a version resource (file and product version = the
# program's version, the project's, product name and company) in each, and the
# programs' icon, made from the shipped artwork by packaging/make_icon.sh, in the two programs.
#   xylp_windows_resources(<target> <description> [ICON])
# (Elsewhere the function does nothing.)
if(NOT WIN32)
  function(xylp_windows_resources)
  endfunction()
  return()
endif()
enable_language(RC)
# The version: the project's (cmake/version.cmake).
set(XYLP_VERSION_MAJOR ${PROJECT_VERSION_MAJOR})
set(XYLP_VERSION_MINOR ${PROJECT_VERSION_MINOR})
set(XYLP_VERSION_REVISION ${PROJECT_VERSION_PATCH})
set(XYLP_VERSION ${PROJECT_VERSION})

set(XYLP_ICON ${CMAKE_BINARY_DIR}/resources/xylp_ssq.ico)
add_custom_command(OUTPUT ${XYLP_ICON}
  COMMAND bash ${CMAKE_SOURCE_DIR}/packaging/make_icon.sh ${CMAKE_SOURCE_DIR}/program/picture/xylp.gif ${XYLP_ICON}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/make_icon.sh ${CMAKE_SOURCE_DIR}/program/picture/xylp.gif
  COMMENT "Making the programs' icon")
add_custom_target(program_icon DEPENDS ${XYLP_ICON})

function(xylp_windows_resources target description)
  cmake_parse_arguments(PARSE_ARGV 2 arg "ICON" "" "")
  get_target_property(kind ${target} TYPE)
  set(XYLP_RC_NAME ${target})
  set(XYLP_RC_DESCRIPTION ${description})
  if(kind STREQUAL "EXECUTABLE")
    set(XYLP_RC_FILE ${target}.exe)
    set(XYLP_RC_TYPE VFT_APP)
  else()
    set(XYLP_RC_FILE ${target}.dll)
    set(XYLP_RC_TYPE VFT_DLL)
  endif()
  set(XYLP_RC_ICON "")
  set(rc ${CMAKE_BINARY_DIR}/resources/${target}.rc)
  if(arg_ICON)
    # IDI_ICON1: the first icon is the file's own, and Qt gives it to the program's windows.
    set(XYLP_RC_ICON "IDI_ICON1 ICON \"${XYLP_ICON}\"")
    add_dependencies(${target} program_icon)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${XYLP_ICON})
  endif()
  configure_file(${CMAKE_SOURCE_DIR}/cmake/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
