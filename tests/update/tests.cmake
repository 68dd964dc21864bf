# The signing tool's test runs the maker's tool itself.
target_compile_definitions(TestSigningTool PRIVATE KEROVAN_SIGN_TOOL_PATH="$<TARGET_FILE:kerovan-sign>")
add_dependencies(TestSigningTool kerovan-sign)
