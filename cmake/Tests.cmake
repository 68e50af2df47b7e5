include(GoogleTest)

# One test executable per library. Test suites named *IntegrationTest talk to real
# servers on loopback, *GuiTest open a real window (run under Xvfb); every other
# suite is a headless unit test. ctest labels follow the names.
# all_tests builds every test executable (the sanitizer run builds only these).
add_custom_target(all_tests)
# A session bus address where no bus can be (see gamehost_add_test_executable).
set(GAMEHOST_TEST_NO_SESSION_BUS "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus")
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
  # No test reaches the session bus of the desktop it runs on, where the secure store
  # would keep the test's secrets in the user's keyring: the address points nowhere.
  # The keyring tests (*KeyringTest) run in sessions of their own instead
  # (tests/platform/keyring-session, added in tests/CMakeLists.txt).
  gtest_discover_tests(${target} ${common} TEST_FILTER "-*IntegrationTest.*:*GuiTest.*:*KeyringTest.*"
                       PROPERTIES LABELS unit TIMEOUT 120 ENVIRONMENT ${GAMEHOST_TEST_NO_SESSION_BUS})
  gtest_discover_tests(${target} ${common} TEST_FILTER "*IntegrationTest.*"
                       PROPERTIES LABELS integration TIMEOUT 300 ENVIRONMENT ${GAMEHOST_TEST_NO_SESSION_BUS})
  # Each window test program opens an X server of its own (tests/support/PrivateXServer),
  # so window tests that run side by side never see each other's windows.
  gtest_discover_tests(${target} ${common} TEST_FILTER "*GuiTest.*"
                       PROPERTIES LABELS gui TIMEOUT 300 ENVIRONMENT ${GAMEHOST_TEST_NO_SESSION_BUS})
endfunction()
