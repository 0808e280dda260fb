# The bench's resources as an object library, so that the module's self-registration is always
# linked into the program and the tests that use it.
add_library(korrin_resources OBJECT resources.cpp)
target_link_libraries(korrin_resources PUBLIC korrin_platform_resources PRIVATE korrin_warnings)
