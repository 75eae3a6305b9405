# A module is one static library: its sources and private headers in `src/`, its public headers
# under `include/` (the include root others see). A module's dependency lists name exactly the
# modules whose headers it includes: PUBLIC when its own public headers include them, PRIVATE
# when only its sources do. Since every module sees only the include roots of what it links, an
# undeclared include does not compile.
#
#   krimble_module(NAME [SOURCE_DIRS dir...] [PUBLIC dep...] [PRIVATE dep...]
#                  [REGISTER_HEADER header REGISTER_FUNCTION Function])
#
# SOURCE_DIRS makes one library of several folders (each with its own include/ and src/); the
# default is the calling folder. REGISTER_* name the module's component registration: test mains
# call the registrations of every module they link, dependencies first.
function(krimble_module name)
  cmake_parse_arguments(ARG "" "REGISTER_HEADER;REGISTER_FUNCTION" "SOURCE_DIRS;PUBLIC;PRIVATE" ${ARGN})
  set(dirs ${ARG_SOURCE_DIRS})
  if(NOT dirs)
    set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(sources "")
  set(includes "")
  set(privates "")
  foreach(dir IN LISTS dirs)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/src/*.cpp)
    list(APPEND sources ${found})
    list(APPEND includes ${dir}/include)
    list(APPEND privates ${dir}/src)
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${includes} PRIVATE ${privates})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  set_property(GLOBAL PROPERTY KRIMBLE_DEPS_${name} ${ARG_PUBLIC} ${ARG_PRIVATE})
  if(ARG_REGISTER_FUNCTION)
    set_property(GLOBAL PROPERTY KRIMBLE_REGISTER_${name} "${ARG_REGISTER_HEADER}|${ARG_REGISTER_FUNCTION}")
  endif()
endfunction()

# The modules among `targets` and everything they depend on, dependencies first.
function(krimble_module_closure out)
  set(order "")
  set(stack ${ARGN})
  foreach(target IN LISTS stack)
    _krimble_visit(${target} order)
  endforeach()
  set(${out} ${order} PARENT_SCOPE)
endfunction()

function(_krimble_visit target order_var)
  set(order ${${order_var}})
  if(target IN_LIST order OR NOT target MATCHES "^krimble_")
    return()
  endif()
  get_property(deps GLOBAL PROPERTY KRIMBLE_DEPS_${target})
  foreach(dep IN LISTS deps)
    _krimble_visit(${dep} order)
  endforeach()
  list(APPEND order ${target})
  set(${order_var} ${order} PARENT_SCOPE)
endfunction()

# A test executable from every .cpp of a tests/ folder, linked with exactly the given MODULES.
# Its main (generated) registers the components of every module it links, then runs the tests.
function(krimble_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;MODULES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  if(NOT ARG_MODULES)
    message(FATAL_ERROR "krimble_test(${name}): name the MODULES the tests use")
  endif()
  krimble_module_closure(linked ${ARG_MODULES} ${ARG_DEPS})
  set(KRIMBLE_TEST_DECLARATIONS "")
  set(KRIMBLE_TEST_REGISTRATIONS "")
  foreach(module IN LISTS linked)
    get_property(reg GLOBAL PROPERTY KRIMBLE_REGISTER_${module})
    if(reg)
      string(REPLACE "|" ";" reg "${reg}")
      list(GET reg 0 header)
      list(GET reg 1 function)
      string(APPEND KRIMBLE_TEST_DECLARATIONS "void ${function}();  // ${header}\n")
      string(APPEND KRIMBLE_TEST_REGISTRATIONS "    krimble::${function}();\n")
    endif()
  endforeach()
  set(main ${CMAKE_CURRENT_BINARY_DIR}/${name}_main.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp.in ${main} @ONLY)
  add_executable(${name} ${sources} ${main})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_MODULES} GTest::gtest GTest::gmock ${ARG_DEPS})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "KRIMBLE_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endfunction()

# The emulator's command line quoted for a shell script; empty in a native build.
function(_krimble_emulator_words out)
  set(command "")
  foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
    string(REPLACE "'" "'\\''" word "${word}")
    string(APPEND command "'${word}' ")
  endforeach()
  set(${out} "${command}" PARENT_SCOPE)
endfunction()

# What a test script is given to start an executable target: the file itself, or in a cross build
# a wrapper that starts it under CMAKE_CROSSCOMPILING_EMULATOR (ctest puts the emulator only in
# front of a test's own COMMAND when it names a target, never inside the scripts a test runs).
function(krimble_runnable out target)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${out} $<TARGET_FILE:${target}> PARENT_SCOPE)
    return()
  endif()
  set(wrapper ${CMAKE_BINARY_DIR}/emulated/${target})
  get_property(made GLOBAL PROPERTY KRIMBLE_EMULATED_${target})
  if(NOT made)
    _krimble_emulator_words(command)
    file(GENERATE OUTPUT ${wrapper}
         CONTENT "#!/bin/sh\nexec ${command}'$<TARGET_FILE:${target}>' \"$@\"\n"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set_property(GLOBAL PROPERTY KRIMBLE_EMULATED_${target} TRUE)
  endif()
  set(${out} ${wrapper} PARENT_SCOPE)
endfunction()
