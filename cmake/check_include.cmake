# Compiles a one-line file that includes HEADER, with the include folders of LIBRARY's own
# sources (INCLUDES, separated by "|"), and checks the outcome against EXPECT:
#   found      the file compiles
#   not_found  the compiler stops because it cannot find HEADER (any other error fails)
# Run by the layers_* tests: cmake -DCOMPILER=... -DINCLUDES=... -DHEADER=... -DEXPECT=...
#                                  -DWORK=<scratch folder> -P check_include.cmake
string(REPLACE "|" ";" include_folders "${INCLUDES}")
set(flags -std=c++20 -fsyntax-only)
foreach(folder IN LISTS include_folders)
  list(APPEND flags "-I${folder}")
endforeach()

file(MAKE_DIRECTORY "${WORK}")
set(probe "${WORK}/probe.cpp")
file(WRITE "${probe}" "#include \"${HEADER}\"\n")
execute_process(COMMAND "${COMPILER}" ${flags} "${probe}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

if(EXPECT STREQUAL "found")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "\"${HEADER}\" should compile here, but:\n${output}")
  endif()
  message(STATUS "\"${HEADER}\" is reachable, as it should be")
elseif(EXPECT STREQUAL "not_found")
  if(result EQUAL 0)
    message(FATAL_ERROR "\"${HEADER}\" compiled: the layer is open")
  endif()
  string(FIND "${output}" "${HEADER}: No such file or directory" missing)
  if(missing EQUAL -1)
    message(FATAL_ERROR "\"${HEADER}\" failed for another reason than being out of reach:\n${output}")
  endif()
  message(STATUS "\"${HEADER}\" is out of reach, as it should be. The compiler says:\n${output}")
else()
  message(FATAL_ERROR "EXPECT must be found or not_found, not \"${EXPECT}\"")
endif()
