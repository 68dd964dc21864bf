# The demo's start-up test runs scripts/run-demo.sh with the program and the test portal.
target_compile_definitions(TestDemoStart PRIVATE
  KEROVAN_DEMO_SCRIPT="${PROJECT_SOURCE_DIR}/scripts/run-demo.sh"
  KEROVAN_PROGRAM_PATH="$<TARGET_FILE:kerovan26>"
  KEROVAN_TESTPORTAL_PATH="$<TARGET_FILE:kerovan26-testportal>")
add_dependencies(TestDemoStart kerovan26 kerovan26-testportal)

# The demo's addresses: the script with the real portal and a stand-in for the program.
target_compile_definitions(TestDemoAddresses PRIVATE
  KEROVAN_DEMO_SCRIPT="${PROJECT_SOURCE_DIR}/scripts/run-demo.sh"
  KEROVAN_TESTPORTAL_PATH="$<TARGET_FILE:kerovan26-testportal>")
add_dependencies(TestDemoAddresses kerovan26-testportal)
