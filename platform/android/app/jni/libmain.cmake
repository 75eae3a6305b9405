# libmain.so's target: the game's modules as the phone links them, the desktop app's sources and
# the phone's own. Included by CMakeLists.txt (the NDK build) once the game's modules are defined
# (`repo` names the repository), and by platform/android/check-jni.sh, which builds this same
# target on the desktop with stand-ins for Android's own calls, so that its lists of sources,
# flags and libraries are checked where no NDK is.
#
# The window, frame loop, drawing and input are the desktop app's (SDL and OpenGL ES on both);
# only the start differs: android_main.cpp in place of the desktop's command line and its
# headless fallback.
set(app ${repo}/apps/krimble)
set(jni ${CMAKE_CURRENT_LIST_DIR})
file(GLOB app_sources CONFIGURE_DEPENDS ${app}/*.cpp)
list(REMOVE_ITEM app_sources ${app}/main.cpp ${app}/headless_fallback.cpp)
add_library(main SHARED ${app_sources} ${jni}/android_main.cpp ${jni}/apk_files.cpp ${jni}/sdk_bridges.cpp)
target_include_directories(main PRIVATE ${app} ${jni})
# The game's language and rounding rule are set in its own folder's scope, which this one is not
# inside: the app's sources are compiled here, so they are named again (no fused multiply-adds, as
# in every module: README, "arm64").
set_target_properties(main PROPERTIES CXX_STANDARD 20 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
target_compile_options(main PRIVATE -ffp-contract=off)
# zlib writes the screenshots' PNG rows (the NDK has it as a system library).
find_package(ZLIB REQUIRED)
target_link_libraries(main PRIVATE
  krimble_host krimble_gl krimble_audio krimble_audio_mixer krimble_core krimble_input krimble_pack krimble_render
  krimble_runner krimble_sdk krimble_store SDL2::SDL2 ZLIB::ZLIB android log)
