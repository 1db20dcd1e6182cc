# The headers nearly every file includes, precompiled once per target (TD_PCH).
set(TD_PCH_HEADERS <algorithm> <any> <cmath> <cstdint> <filesystem> <fstream> <functional> <map> <memory>
    <optional> <stdexcept> <string> <string_view> <unordered_map> <vector> <nlohmann/json.hpp>)
function(td_precompile target)
  if(NOT TD_PCH)
    return()
  endif()
  set(headers)
  foreach(h ${TD_PCH_HEADERS} ${ARGN})
    list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:${h}>")
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# td_library(<name> [DEPS ...] [PUBLIC_DEPS ...])
# Builds every .cpp below the calling folder into a static library. Sources are
# globbed so that adding a file needs no edit here.
function(td_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${TD_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
    td_precompile(${name})
    if(TD_UNITY)
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
    endif()
    if(TD_SHARED)
      # Linked into the shared td_game below.
      set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_DEPS})
  endif()
  # What the libraries link from outside the game, for the users of td_game.
  foreach(dep ${ARG_PUBLIC_DEPS} ${ARG_DEPS})
    if(NOT dep MATCHES "^td_")
      set_property(GLOBAL APPEND PROPERTY TD_EXTERNAL_DEPS ${dep})
    endif()
  endforeach()
endfunction()

# td_test(<name> DEPS ...): one gtest binary from every .cpp of the calling folder.
function(td_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${TD_WARNINGS})
  td_link_whole(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} td_testsupport GTest::gtest GTest::gmock)
  td_precompile(${name} <gtest/gtest.h>)
  # Listing a sanitised binary's tests can take more than the default 5 s on a busy machine.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TD_TEST=1")
endfunction()

# Every library linked whole: types register themselves from static initialisers,
# which a plain static link would drop when nothing names them.
set(TD_ALL_LIBS td_ui td_level td_profile td_persistence td_framework td_rigging td_engine)
# td_link_whole(<target> [LIBS ...]): the libraries given, or all of them. With
# TD_SHARED every library comes from the shared td_game instead.
function(td_link_whole target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(TD_SHARED AND NOT target STREQUAL "td_game")
    target_link_libraries(${target} PRIVATE td_game)
    return()
  endif()
  set(libs ${TD_ALL_LIBS})
  if(ARG_LIBS)
    set(libs ${ARG_LIBS})
  endif()
  set(archives)
  foreach(lib ${libs})
    get_target_property(kind ${lib} TYPE)
    if(kind STREQUAL "STATIC_LIBRARY")
      list(APPEND archives $<TARGET_FILE:${lib}>)
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${archives} -Wl,--no-whole-archive ${libs})
  foreach(lib ${libs})
    add_dependencies(${target} ${lib})
  endforeach()
endfunction()

# td_game_library(): with TD_SHARED, the shared library td_game holding every game
# library whole, so that each test binary links only its own code. Its users get
# the libraries' include folders and everything they link from outside the game.
function(td_game_library)
  if(NOT TD_SHARED)
    return()
  endif()
  set(src ${CMAKE_BINARY_DIR}/td_game.cpp)
  if(NOT EXISTS ${src})
    file(WRITE ${src} "// Every game library, linked whole.\n")
  endif()
  add_library(td_game SHARED ${src})
  td_link_whole(td_game)
  get_property(ext GLOBAL PROPERTY TD_EXTERNAL_DEPS)
  list(REMOVE_DUPLICATES ext)
  target_link_libraries(td_game INTERFACE ${ext})
  foreach(lib ${TD_ALL_LIBS})
    target_include_directories(td_game INTERFACE $<TARGET_PROPERTY:${lib},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(td_game INTERFACE $<TARGET_PROPERTY:${lib},INTERFACE_COMPILE_DEFINITIONS>)
  endforeach()
endfunction()

# td_test_cost(<target> <cost> <regex>...): the tests of <target> whose names match
# one of the regexes get COST <cost>. ctest starts the costliest first, so that a
# parallel run does not end on a few long tests. Call it after td_test, in the same
# folder: the script runs once ctest has listed the binary's tests.
function(td_test_cost target cost)
  td_test_property(${target} COST ${cost} ${ARGN})
endfunction()

# td_test_timeout(<target> <seconds> <regex>...): the tests of <target> whose names
# match get a timeout of their own, in place of the preset's, for cases that play
# long runs of levels in the sanitised build.
function(td_test_timeout target seconds)
  td_test_property(${target} TIMEOUT ${seconds} ${ARGN})
endfunction()

function(td_test_property target property value)
  string(JOIN "|" re ${ARGN})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_${property}_${value}.cmake)
  file(WRITE ${script} "foreach(t IN LISTS ${target}_TESTS)
  if(t MATCHES \"${re}\")
    set_tests_properties(\"\${t}\" PROPERTIES ${property} ${value})
  endif()
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
