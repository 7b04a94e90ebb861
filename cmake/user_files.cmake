# The user's files among the shipped ones (packaging/user_files.txt), read once, when the build is
# configured, by packaging/user_files.py, which checks each path against the shipped tree: a path
# that is not shipped fails the configuration and so the build. What it read goes to
#   ${XYLP_GENERATED_DIR}/user_files.txt  one path a line (UTF-8), for the program folder's assembly
#                                         (cmake/program_folder.cmake) and the scripts' tests
#   ${XYLP_GENERATED_DIR}/user_files.h    the same paths for the C++ tests (xylp::kUserFiles)
# and XYLP_USER_FILES_LIST names the first. make_msi.py reads the list through the same script.
# The same step runs on a list and a tree of a test's own as a script:
#   cmake -DXYLP_USER_FILES_SOURCE=<list> -DXYLP_SHIPPED_TREE=<tree> -DXYLP_GENERATED_DIR=<folder> -P user_files.cmake
get_filename_component(user_files_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
if(NOT XYLP_USER_FILES_SOURCE)
  set(XYLP_USER_FILES_SOURCE ${user_files_root}/packaging/user_files.txt)
endif()
if(NOT XYLP_SHIPPED_TREE)
  set(XYLP_SHIPPED_TREE ${user_files_root}/program)
endif()
find_program(XYLP_PYTHON python3 REQUIRED)
set(XYLP_USER_FILES_LIST ${XYLP_GENERATED_DIR}/user_files.txt)
set(user_files_source ${XYLP_USER_FILES_SOURCE})
execute_process(
  COMMAND ${XYLP_PYTHON} ${user_files_root}/packaging/user_files.py ${user_files_source} ${XYLP_SHIPPED_TREE}
  OUTPUT_VARIABLE user_files_listed ERROR_VARIABLE user_files_error RESULT_VARIABLE user_files_status
  ENCODING UTF-8)
if(NOT user_files_status EQUAL 0)
  message(FATAL_ERROR "The user's files: ${user_files_error}")
endif()
string(REGEX REPLACE "\n$" "" user_files_paths "${user_files_listed}")
string(REPLACE "\n" ";" user_files_paths "${user_files_paths}")
set(user_files_header "// The user's files among the shipped ones, as the build read packaging/user_files.txt.\n")
string(APPEND user_files_header "#pragma once\n\nnamespace xylp {\ninline const char* const kUserFiles[] = {\n")
set(user_files_depends ${user_files_source} ${user_files_root}/packaging/user_files.py)
foreach(path IN LISTS user_files_paths)
  string(APPEND user_files_header "    \"${path}\",\n")
  list(APPEND user_files_depends ${XYLP_SHIPPED_TREE}/${path})
endforeach()
string(APPEND user_files_header "};\n}  // namespace xylp\n")
# Configured again when the list, its reader or a file it names changes (or goes).
if(NOT CMAKE_SCRIPT_MODE_FILE)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${user_files_depends})
endif()
# (Written through a copy that replaces the file only when its text changed, so nothing that reads
# it is made again for nothing.)
foreach(out IN ITEMS user_files.txt user_files.h)
  if(out STREQUAL "user_files.txt")
    file(WRITE ${XYLP_GENERATED_DIR}/${out}.new "${user_files_listed}")
  else()
    file(WRITE ${XYLP_GENERATED_DIR}/${out}.new "${user_files_header}")
  endif()
  configure_file(${XYLP_GENERATED_DIR}/${out}.new ${XYLP_GENERATED_DIR}/${out} COPYONLY)
  file(REMOVE ${XYLP_GENERATED_DIR}/${out}.new)
endforeach()
