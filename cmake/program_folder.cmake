# Assembles the runnable program folder from the shipped tree (run by the build with cmake -P):
#   cmake -DSHIPPED=<repository>/program -DFOLDER=<program folder> -DUSER_FILES=<list> -DVERSION=<a.b.c>
#         -P program_folder.cmake
# Every shipped file is copied over the folder, except the user's files (the draw history, the plan
# formula library, the category files: shipped files the program writes at the user's request):
# each of those goes in only when the folder has none, because from then on it is the user's and no
# rebuild may write over it. USER_FILES is the list of them as the build read
# packaging/user_files.txt (cmake/user_files.cmake): one path a line, UTF-8. data/ver.txt, the
# newest published version as the program reads it at start, is written with the program's own
# version. The empty work folders are made. What the program made in the folder (databases, ticket
# files, settings) is left as it is.
if(NOT SHIPPED OR NOT FOLDER OR NOT USER_FILES OR NOT VERSION)
  message(FATAL_ERROR "usage: cmake -DSHIPPED=<shipped tree> -DFOLDER=<program folder> -DUSER_FILES=<list> -DVERSION=<a.b.c> -P program_folder.cmake")
endif()
file(STRINGS ${USER_FILES} user_files ENCODING UTF-8)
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
# (Written only when its text changes, as the copy above leaves an unchanged file alone.)
file(CONFIGURE OUTPUT ${FOLDER}/data/ver.txt CONTENT "${VERSION}\n" @ONLY NEWLINE_STYLE CRLF)
