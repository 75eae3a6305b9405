# Packs an assets folder into one zip archive (assets.pak), the form the phone's package carries
# the assets in and the apps read with --assets-pack. Every file keeps its path inside the folder
# ("scenes/office.json"); hidden files stay out. The entries are sorted and dated 1980-01-02, so
# the same assets give the same archive. Written whole, then renamed: a stopped build leaves no
# half archive behind.
#   cmake -DASSETS=DIR -DOUT=FILE -P cmake/PackAssets.cmake
# Both the build (a target of the top-level CMakeLists.txt) and the phone's Gradle build run it.
if(NOT IS_DIRECTORY "${ASSETS}" OR NOT OUT)
  message(FATAL_ERROR "usage: cmake -DASSETS=DIR -DOUT=FILE -P PackAssets.cmake")
endif()
file(GLOB_RECURSE files RELATIVE "${ASSETS}" "${ASSETS}/*")
list(FILTER files EXCLUDE REGEX "(^|/)\\.")
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "PackAssets: no files in ${ASSETS}")
endif()
list(JOIN files "\n" listing)
file(WRITE "${OUT}.files" "${listing}\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar cf "${OUT}.partial" --format=zip "--mtime=1980-01-02 00:00:00 UTC"
          "--files-from=${OUT}.files"
  WORKING_DIRECTORY "${ASSETS}" RESULT_VARIABLE failed)
file(REMOVE "${OUT}.files")
if(failed)
  file(REMOVE "${OUT}.partial")
  message(FATAL_ERROR "PackAssets: packing ${ASSETS} into ${OUT} failed")
endif()
file(RENAME "${OUT}.partial" "${OUT}")
