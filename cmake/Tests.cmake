include(GoogleTest)

# One test executable per library. Test suites named *IntegrationTest talk to real
# servers on loopback, *GuiTest open a real window (run under Xvfb); every other
# suite is a headless unit test. ctest labels follow the names.
# all_tests builds every test executable (the sanitizer run builds only these).
add_custom_target(all_tests)
# The test targets compile with the test support library's precompiled header.
function(gamehost_test_precompiled_header target)
  target_precompile_headers(${target} REUSE_FROM testsupport)
endfunction()

function(gamehost_add_test_executable target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  add_dependencies(all_tests ${target})
  gamehost_test_precompiled_header(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  set(common DISCOVERY_TIMEOUT 120 WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(${target} ${common} TEST_FILTER "-*IntegrationTest.*:*GuiTest.*"
                       PROPERTIES LABELS unit TIMEOUT 120)
  gtest_discover_tests(${target} ${common} TEST_FILTER "*IntegrationTest.*"
                       PROPERTIES LABELS integration TIMEOUT 300)
  gtest_discover_tests(${target} ${common} TEST_FILTER "*GuiTest.*"
                       PROPERTIES LABELS gui TIMEOUT 300)
endfunction()
