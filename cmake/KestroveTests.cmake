# kestrove_test(NAME SOURCES... [LIBS libs...])
# One GoogleTest executable per test file group. In the Windows build it runs under
# Wine through the emulator and needs the "wine" fixture that starts and stops it.
set(GTEST_ROOT /usr/src/googletest)
add_subdirectory(${GTEST_ROOT} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

if(WIN32)
  add_test(NAME wine-up COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine.sh up ${CMAKE_BINARY_DIR})
  add_test(NAME wine-down COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine.sh down ${CMAKE_BINARY_DIR})
  set_tests_properties(wine-up PROPERTIES FIXTURES_SETUP wine)
  set_tests_properties(wine-down PROPERTIES FIXTURES_CLEANUP wine)
endif()

function(kestrove_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main kestrove_options)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    KESTROVE_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KESTROVE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  if(WIN32)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine)
  endif()
endfunction()
