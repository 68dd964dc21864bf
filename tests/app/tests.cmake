# The session-bus test starts the program itself.
if(TARGET TestSessionBus)
  target_compile_definitions(TestSessionBus PRIVATE KEROVAN_PROGRAM_PATH="$<TARGET_FILE:kerovan26>")
  add_dependencies(TestSessionBus kerovan26)
endif()
