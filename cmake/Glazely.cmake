# Adds every direct sub-folder of DIR that has its own CMakeLists.txt,
# except the platform folder when DIR is src (it is added first).
function(glz_add_subdirectories dir)
  file(GLOB children RELATIVE ${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(dir STREQUAL "src" AND child STREQUAL "platform")
      continue()
    endif()
    # The portal is a desktop server; the web build has no use for it.
    if(EMSCRIPTEN AND dir STREQUAL "src" AND child STREQUAL "portal")
      continue()
    endif()
    if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# glz_library(NAME [EXCLUDE files...] [DEPS ...]) — a static library from every
# .cpp in this folder and below.
function(glz_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  # A sub-folder with its own CMakeLists.txt is a library of its own, named
  # <this library>_<folder>: its sources stay out of this one and it is added
  # here unless a user added it first.
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  set(nested "")
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${child}/")
      list(APPEND nested ${child})
    endif()
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY GLZ_ALL_LIBRARIES ${name})
  foreach(child ${nested})
    if(NOT TARGET ${name}_${child})
      add_subdirectory(${CMAKE_CURRENT_SOURCE_DIR}/${child})
    endif()
  endforeach()
endfunction()

# The game program takes every library of the tree, whole; called once all
# folders have been read.
function(glz_link_all_libraries target)
  get_property(libs GLOBAL PROPERTY GLZ_ALL_LIBRARIES)
  target_link_libraries(${target} PRIVATE ${libs})
  glz_link_whole(${target} ${libs})
endfunction()

# Components register themselves from static initialisers; a linker would drop
# object files that nothing references, so programs take the listed libraries
# whole (they are also linked normally, which resolves their own dependencies).
function(glz_link_whole target)
  foreach(lib ${ARGN})
    if(TARGET ${lib} AND lib MATCHES "^glz_")
      get_target_property(kind ${lib} TYPE)
      if(kind STREQUAL "STATIC_LIBRARY")
        # One SHELL: group per library: CMake would fold repeated single flags into one.
        target_link_options(${target} PRIVATE "SHELL:-Wl,--whole-archive $<TARGET_FILE:${lib}> -Wl,--no-whole-archive")
      endif()
    endif()
  endforeach()
endfunction()

# The listed libraries and every game library they depend on, directly or
# through others (read from the targets' link lists; call it once all folders
# have been read).
function(glz_dependency_closure out)
  set(todo ${ARGN})
  set(seen "")
  while(todo)
    list(POP_FRONT todo lib)
    if(NOT TARGET ${lib} OR NOT lib MATCHES "^glz_" OR lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    get_target_property(links ${lib} LINK_LIBRARIES)
    if(links)
      list(APPEND todo ${links})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# A unit-test program takes the libraries it tests and what they depend on,
# whole, and nothing else.
function(glz_link_test_libraries target)
  glz_dependency_closure(libs ${ARGN})
  glz_link_whole(${target} ${libs})
endfunction()

# The game's full component set for tests that load whole scenes: every
# library of the tree, whole, in one shared library (one copy on disk and one
# link, instead of one in every such test program). It links them privately;
# a test lists it first, so the static libraries it also names (for their
# headers and definitions) add nothing the shared library already defines.
function(glz_make_test_game_library)
  get_property(libs GLOBAL PROPERTY GLZ_ALL_LIBRARIES)
  list(REMOVE_ITEM libs glz_app)
  add_library(glz_test_game SHARED ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(glz_test_game PRIVATE ${libs})
  glz_link_whole(glz_test_game ${libs})
endfunction()

# glz_test(NAME [WHOLE_GAME] [TEST_FILTER F] [DEPS ...]) — one GoogleTest program from every
# .cpp in this folder. It links the listed libraries and what they depend on,
# whole (components register themselves from static initialisers). WHOLE_GAME:
# it loads scenes or prefabs that name components of any library, so it links
# the game's full component set, as the game does.
function(glz_test name)
  cmake_parse_arguments(ARG "WHOLE_GAME" "TEST_FILTER" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  if(ARG_WHOLE_GAME)
    # The shared library comes first on the link line, so the static
    # libraries named after it (for their headers and definitions) add no
    # second copy; the program's own symbols are exported, so that it and the
    # shared library share one copy of every registry and instance slot.
    target_link_libraries(${name} PRIVATE glz_test_game glz_testsupport GTest::gtest GTest::gmock
      GTest::gtest_main ${ARG_DEPS} glz_core)
    target_link_options(${name} PRIVATE -Wl,--export-dynamic)
  else()
    target_link_libraries(${name} PRIVATE glz_testsupport GTest::gtest GTest::gmock GTest::gtest_main
      ${ARG_DEPS} glz_core)
    # (EVAL fixes the target's name now; a deferred call reads variables late.)
    cmake_language(EVAL CODE
      "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL glz_link_test_libraries [[${name}]] ${ARG_DEPS} glz_core)")
  endif()
  target_compile_definitions(${name} PRIVATE
    GLZ_SOURCE_DIR="${CMAKE_SOURCE_DIR}" GLZ_BINARY_DIR="${CMAKE_BINARY_DIR}"
    GLZ_APP_BINARY="${CMAKE_BINARY_DIR}/glazely")
  # Each test carries its program's name as a label (ctest -L test_storage).
  # Under the sanitizers, leaks kept by the GL driver are suppressed (only those).
  set(env "MESA_SHADER_CACHE_DISABLE=true;GLZ_TEST=1")
  if(GLZ_SANITIZE)
    list(APPEND env "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sanitize/lsan.supp:print_suppressions=0")
  endif()
  # TEST_FILTER: a gtest filter of the cases this program's ctest list takes.
  set(filter)
  if(ARG_TEST_FILTER)
    set(filter TEST_FILTER ${ARG_TEST_FILTER})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 ${filter}
    PROPERTIES ENVIRONMENT "${env}" LABELS ${name})
endfunction()

# glz_bench(NAME [WHOLE_GAME] [SMOKE_ARGS ...] [DEPS ...]) — one Google Benchmark program from
# this folder. WHOLE_GAME: it loads scenes or prefabs that name components of
# any library, so it takes every library whole, as the game and the tests do.
# Every benchmark is also a test: one quick pass of each case (a smoke test
# that it builds, loads and runs; its times are not judged there), with
# SMOKE_ARGS added (a filter keeping the pass short).
function(glz_bench name)
  cmake_parse_arguments(ARG "WHOLE_GAME" "" "DEPS;SMOKE_ARGS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  glz_link_whole(${name} ${ARG_DEPS})
  if(ARG_WHOLE_GAME)
    cmake_language(EVAL CODE
      "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL glz_link_all_libraries [[${name}]])")
  endif()
  if(GLZ_BUILD_TESTS)
    add_test(NAME ${name}.smoke COMMAND ${name} --benchmark_min_time=0.001 --benchmark_repetitions=1
      ${ARG_SMOKE_ARGS})
    # A case that cannot run reports an error but the program still ends well.
    set_tests_properties(${name}.smoke PROPERTIES LABELS bench FAIL_REGULAR_EXPRESSION "ERROR OCCURRED"
      ENVIRONMENT "MESA_SHADER_CACHE_DISABLE=true;LP_NUM_THREADS=2")
  endif()
endfunction()
