# Warnings are errors in our own code. Targets opt in by linking korrin_warnings; third-party
# headers come in as system includes and stay out of it.
add_library(korrin_warnings INTERFACE)
target_compile_options(korrin_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
    -Wnon-virtual-dtor -Woverloaded-virtual -Wformat=2 -Wno-format-nonliteral -Werror)
