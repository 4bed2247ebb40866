# The layers, checked by compiling: each case includes one header from a file compiled the
# way a library's own sources are, and expects it found or out of reach. Test names read
# layers.<library>.<found|not_found>.<header>.

set(BRISVO_LAYER_CASES
  # The program sees the platform's API and none of its internals.
  "view|win32.h|found"
  "view|gdi/objects.h|not_found"
  "view|platform/gdi/objects.h|not_found"
  "view|gdi/surface.h|not_found"
  "view|display/display.h|not_found"
  "view|user/window.h|not_found"
  "view|kernel/clock.h|not_found"
  "view|common/handle_table.h|not_found"
  "shell|user/controls/controls.h|not_found"
  "shell|display/headless/headless_display.h|not_found"
  "dialogs|comctl/toolbar_state.h|not_found"
  "bmpfile|comdlg/file_dialog.h|not_found"
  "resources|artwork/artwork.h|found"
  # The program's libraries form a tree: each sees what it stands on, nothing above it.
  "bmpfile|state/view_state.h|not_found"
  "resources|state/view_state.h|not_found"
  "state|resources/commands.h|found"
  "state|bmpfile/file_dialogs.h|found"
  "state|view/view_window.h|not_found"
  "state|dialogs/dialog_procedures.h|not_found"
  "state|shell/frame_window.h|not_found"
  "dialogs|state/view_state.h|found"
  "dialogs|view/view_window.h|not_found"
  "dialogs|shell/frame_window.h|not_found"
  "view|state/background_brush.h|found"
  "view|dialogs/dialog_procedures.h|not_found"
  "view|shell/frame_window.h|not_found"
  "shell|view/view_window.h|found"
  "shell|dialogs/dialog_procedures.h|found"
  # Inside the platform: the display seam shows the surface and region headers, not the
  # drawing layer.
  "platform_display|gdi/surface.h|found"
  "platform_display|gdi/region.h|found"
  "platform_display|gdi/objects.h|not_found"
  "platform_kernel|user/window.h|not_found"
  "platform_gdi|display/display.h|not_found")

foreach(layer_case IN LISTS BRISVO_LAYER_CASES)
  string(REPLACE "|" ";" fields "${layer_case}")
  list(GET fields 0 library)
  list(GET fields 1 header)
  list(GET fields 2 expect)
  set(name "layers.${library}.${expect}.${header}")
  string(MAKE_C_IDENTIFIER "${library}_${expect}_${header}" scratch)
  add_test(NAME "${name}"
    COMMAND ${CMAKE_COMMAND}
            -DCOMPILER=${CMAKE_CXX_COMPILER}
            "-DINCLUDES=$<JOIN:$<TARGET_PROPERTY:brisvo_${library},INCLUDE_DIRECTORIES>,|>"
            -DHEADER=${header} -DEXPECT=${expect}
            -DWORK=${CMAKE_BINARY_DIR}/layer_checks/${scratch}
            -P ${CMAKE_SOURCE_DIR}/cmake/check_include.cmake)
endforeach()

add_test(NAME layers.program.no_include_climbs_out
  COMMAND ${CMAKE_COMMAND} "-DFOLDERS=shell|view|state|dialogs|bmpfile|resources"
          -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/check_no_climbing.cmake)
