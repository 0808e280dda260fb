# The warnings of our own code. Targets opt in by linking korrin_warnings (the installed targets
# through $<BUILD_INTERFACE:...>, so a program that uses the package never gets these flags);
# third-party headers come in as system includes and stay out of it.
#
# Warnings are errors only where KORRIN_WARNINGS_AS_ERRORS is on: our presets and CI turn it on,
# so no warning gets into the tree, while a plain build with another compiler, whose warnings we
# have not seen, still builds.
option(KORRIN_WARNINGS_AS_ERRORS "Treat warnings in korrin's own code as errors (the presets turn it on)" OFF)

add_library(korrin_warnings INTERFACE)
target_compile_options(korrin_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
    -Wnon-virtual-dtor -Woverloaded-virtual -Wformat=2 -Wno-format-nonliteral)
if(KORRIN_WARNINGS_AS_ERRORS)
    target_compile_options(korrin_warnings INTERFACE -Werror)
endif()
