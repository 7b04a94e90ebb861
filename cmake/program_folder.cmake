# Assembles the runnable program folder from the shipped tree (run by the build with cmake -P):
#   cmake -DSHIPPED=<repository>/program -DFOLDER=<program folder> [-DUSER_FILES=<list>] -P program_folder.cmake
# Every shipped file is copied over the folder, except the user's files that packaging/user_files.txt
# names (the draw history, the plan formula library, the category files: shipped files the program
# writes at the user's request): each of those goes in only when the folder has none, because from
# then on it is the user's and no rebuild may write over it. The empty work folders are made. What
# the program made in the folder (databases, ticket files, settings) is left as it is.
if(NOT SHIPPED OR NOT FOLDER)
  message(FATAL_ERROR "usage: cmake -DSHIPPED=<shipped tree> -DFOLDER=<program folder> [-DUSER_FILES=<list>] -P program_folder.cmake")
endif()
if(NOT USER_FILES)
  set(USER_FILES ${CMAKE_CURRENT_LIST_DIR}/../packaging/user_files.txt)
endif()
# The list: one path a line relative to the program folder; "#" starts a comment line.
file(STRINGS ${USER_FILES} lines)
set(user_files)
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line AND NOT line MATCHES "^#")
    list(APPEND user_files "${line}")
  endif()
endforeach()
function(regex_quoted text out)
  string(REGEX REPLACE "([][.*+?^$(){}|\\\\])" "\\\\\\1" quoted "${text}")
  set(${out} "${quoted}" PARENT_SCOPE)
endfunction()
regex_quoted("${SHIPPED}" shipped_quoted)
set(excluded)
foreach(relative IN LISTS user_files)
  regex_quoted("${relative}" relative_quoted)
  list(APPEND excluded REGEX "^${shipped_quoted}/${relative_quoted}$" EXCLUDE)
endforeach()
file(COPY ${SHIPPED}/ DESTINATION ${FOLDER} ${excluded})
foreach(relative IN LISTS user_files)
  if(EXISTS ${SHIPPED}/${relative} AND NOT EXISTS ${FOLDER}/${relative} AND NOT IS_SYMLINK ${FOLDER}/${relative})
    get_filename_component(parent ${FOLDER}/${relative} DIRECTORY)
    file(COPY ${SHIPPED}/${relative} DESTINATION ${parent})
  endif()
endforeach()
file(MAKE_DIRECTORY ${FOLDER}/temp ${FOLDER}/tzh ${FOLDER}/pf ${FOLDER}/ycsz)
