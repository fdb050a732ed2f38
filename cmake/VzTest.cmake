# vz_add_gtest(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable; every test case becomes a CTest test. Windows run on the
# offscreen platform and dialogs are answered from the test's queue, never waited on.
function(vz_add_gtest name)
  if(NOT VZ_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  include(GoogleTest)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VZ_TEST_MODE=1"
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
endfunction()
