# How the libraries show their headers to one another.
#
# No library exports the source tree as an include folder. Each gets a folder of its own in
# the build tree, <build>/include/<target>, holding symbolic links named as its users spell
# its headers (view -> <source>/view, display/display.h -> <source>/platform/display/display.h).
# Include folders travel along link lines, so a file finds a header only if its library links
# the one that shows it, and what no library shows (the platform's internals, for the program)
# is found by nobody.

# brisvo_show(<target> <PUBLIC|PRIVATE|INTERFACE> <source path> <include path>)
# Lets the target's users (or the target itself, for PRIVATE) include <include path>/...,
# or <include path> itself when the source path is a file.
function(brisvo_show target scope source_path include_path)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  cmake_path(GET include_path PARENT_PATH parent)
  file(MAKE_DIRECTORY ${root}/${parent})
  file(CREATE_LINK ${source_path} ${root}/${include_path} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()

# brisvo_program_library(<folder> [EXCLUDE <file>...] [STANDS_ON <library>...])
# The program library brisvo_<folder>: every .cpp file of the folder (a new file joins
# without an edit), headers spelled "<folder>/...", linked to what it stands on and to the
# platform's API, and to nothing of the platform's inside.
function(brisvo_program_library folder)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "EXCLUDE;STANDS_ON")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(brisvo_${folder} STATIC ${sources})
  brisvo_show(brisvo_${folder} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${folder})
  target_link_libraries(brisvo_${folder} PUBLIC ${ARG_STANDS_ON} brisvo_platform)
endfunction()
