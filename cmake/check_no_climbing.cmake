# Fails when a file of the program's folders (FOLDERS, separated by "|", under ROOT) names
# an include with "..": such a path walks out of the include folders the build gives it and
# would reach the platform's internals around the layering.
string(REPLACE "|" ";" folders "${FOLDERS}")
set(offenders "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE files "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.h")
  foreach(path IN LISTS files)
    file(STRINGS "${path}" climbing REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\.")
    if(climbing)
      string(APPEND offenders "${path}: ${climbing}\n")
    endif()
  endforeach()
endforeach()
if(offenders)
  message(FATAL_ERROR "Includes that climb out of their folders:\n${offenders}")
endif()
message(STATUS "No include in ${FOLDERS} climbs out with \"..\"")
