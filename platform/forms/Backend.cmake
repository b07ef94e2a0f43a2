# The form library's back end for the platform of the build, and what it needs there: the part
# DEMOS_GUI (the windowed programs) is built when it is found. DEMOS_FORMS_BACKEND names the
# back end's folder in platform/forms/.
#   win32  the Windows API, which every Windows has: nothing beyond the compiler
#   web    the page's own elements, in the browser (Emscripten): nothing beyond the compiler
#   qt     Qt 6 Widgets, with Xlib for the display check and Fontconfig read ahead, elsewhere
if(WIN32)
  set(DEMOS_FORMS_BACKEND win32)
  demo_optional_part(GUI ON)
  return()
endif()
if(EMSCRIPTEN)
  set(DEMOS_FORMS_BACKEND web)
  demo_optional_part(GUI ON)
  return()
endif()
set(DEMOS_FORMS_BACKEND qt)
find_package(Qt6 QUIET COMPONENTS Widgets Test)
find_package(X11 QUIET)
find_package(Fontconfig QUIET)
demo_optional_part(GUI Qt6_FOUND X11_FOUND Fontconfig_FOUND)
