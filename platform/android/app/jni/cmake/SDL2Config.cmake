# The phone build makes SDL2 from its source beside the game (app/jni/CMakeLists.txt); this file
# lets the game's find_package(SDL2 CONFIG) take those targets instead of an installed SDL2.
if(NOT TARGET SDL2::SDL2)
  if(TARGET SDL2)
    add_library(SDL2::SDL2 ALIAS SDL2)
  else()
    set(SDL2_FOUND FALSE)
    set(SDL2_NOT_FOUND_MESSAGE "SDL2 is built from SDL2_SOURCE_DIR by app/jni/CMakeLists.txt, which has not run")
    return()
  endif()
endif()
set(SDL2_FOUND TRUE)
set(SDL2_VERSION 2.26.5)
