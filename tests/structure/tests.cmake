# The source rules test reads the tree it was built from.
target_compile_definitions(TestSourceRules PRIVATE KEROVAN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
