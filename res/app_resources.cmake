# The bench's resources. Consumers link the library whole ($<LINK_LIBRARY:WHOLE_ARCHIVE,...>),
# so that its self-registrations (the resource module, the About dialog's template) are always
# linked into the program and its tests.
add_library(korrin_resources STATIC resources.cpp about_template.cpp)
target_link_libraries(korrin_resources
    PUBLIC korrin_platform_resources korrin_platform_core
    PRIVATE korrin_warnings)
