# korrin_require(FOUND WHO WHAT DEBIAN OPTION <find_package arguments>): find_package with the
# arguments, and when FOUND is not true, stop the configuration saying what WHO need, the Debian
# packages that hold it, and the option that builds without them. A macro, so that what the
# search finds is seen by the caller.
macro(korrin_require found who what debian option)
    find_package(${ARGN})
    if(NOT ${found})
        message(FATAL_ERROR "${who} need ${what}: install the Debian packages ${debian}, or "
                            "configure with -D${option}=OFF")
    endif()
endmacro()
