# vz_add_gtest(<name> [QT] SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable; every test case becomes a CTest test. With QT the
# executable starts a QApplication first (windows on the offscreen platform).
# Dialogs are answered from the test's queue, never waited on.
function(vz_add_gtest name)
  if(NOT VZ_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} vz_qt_test_main GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VZ_TEST_MODE=1"
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
endfunction()
