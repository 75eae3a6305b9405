# One object library per source folder. Components register themselves from static objects in
# their .cpp files, so every object file must reach the executables: object libraries give each
# executable all their objects (a static archive would drop the unreferenced ones).
set_property(GLOBAL PROPERTY KRIMBLE_MODULES "")

# A sub-folder that holds its own CMakeLists.txt is a module of its own, not part of its parent.
# A BACKEND module (the GL drawing backend) is left out of krimble_link_all: only the
# executables that name it link it, so headless tests and the runner never link SDL or GL.
function(krimble_module name)
  cmake_parse_arguments(ARG "BACKEND" "" "DEPS;PKG" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp)
  file(GLOB own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list IN LISTS own_lists)
    get_filename_component(sub ${list} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${sub}/")
  endforeach()
  if(NOT sources)
    message(STATUS "module ${name}: no sources yet, skipped")
    return()
  endif()
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(NOT ARG_BACKEND)
    set_property(GLOBAL APPEND PROPERTY KRIMBLE_MODULES ${name})
  endif()
endfunction()

# Links the objects of every given module (dependencies between modules carry only their
# usage requirements, so each executable names every module it needs).
function(krimble_link target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# Links every module built so far.
function(krimble_link_all target)
  get_property(mods GLOBAL PROPERTY KRIMBLE_MODULES)
  krimble_link(${target} ${mods})
endfunction()

# A test executable from every .cpp of a tests/ folder, linked with the given MODULES (default:
# every module).
function(krimble_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;MODULES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(ARG_MODULES)
    krimble_link(${name} ${ARG_MODULES})
  else()
    krimble_link_all(${name})
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock ${ARG_DEPS})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "KRIMBLE_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endfunction()
