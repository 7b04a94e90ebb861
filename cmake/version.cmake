# The program's version, written once in the top CMakeLists.txt (project VERSION a.b.c and
# XYLP_BUILD_NUMBER), goes from here into everything that carries it: the header the program reads
# (xylp_version.h in XYLP_GENERATED_DIR), the Windows version resources
# (cmake/windows_resources.cmake), the program folder's data/ver.txt (cmake/program_folder.cmake)
# and the release's .msi (scripts/windows reads version.txt beside the header).
set(XYLP_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${XYLP_GENERATED_DIR}/xylp_version.h @ONLY)
file(CONFIGURE OUTPUT ${XYLP_GENERATED_DIR}/version.txt CONTENT "${PROJECT_VERSION}\n")
