# Assembles the runnable program folder from the shipped tree (run by the build with cmake -P):
#   cmake -DSHIPPED=<repository>/program -DFOLDER=<program folder> -P program_folder.cmake
# Every shipped file is copied over the folder, except the draw history data/data_ssq.txt: the
# shipped sample goes in only when the folder has none, because from then on the file is the
# user's (brought in with 导入数据 or the online update) and no rebuild may write over it. The
# empty work folders are made. What the program made in the folder (databases, ticket files,
# settings) is left as it is.
if(NOT SHIPPED OR NOT FOLDER)
  message(FATAL_ERROR "usage: cmake -DSHIPPED=<shipped tree> -DFOLDER=<program folder> -P program_folder.cmake")
endif()
set(history data/data_ssq.txt)
file(COPY ${SHIPPED}/ DESTINATION ${FOLDER} REGEX "/data/data_ssq\\.txt$" EXCLUDE)
if(NOT EXISTS ${FOLDER}/${history} AND NOT IS_SYMLINK ${FOLDER}/${history})
  file(COPY ${SHIPPED}/${history} DESTINATION ${FOLDER}/data)
endif()
file(MAKE_DIRECTORY ${FOLDER}/temp ${FOLDER}/tzh ${FOLDER}/pf ${FOLDER}/ycsz)
