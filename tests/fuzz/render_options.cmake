# korrin-render's command line needs no Qt; its sources are compiled in, since this build has no
# Qt targets.
korrin_add_fuzzer(render_options_fuzzer
    SOURCES render_options_fuzzer.cpp
            ${PROJECT_SOURCE_DIR}/tools/korrin-render/options.cpp
            ${PROJECT_SOURCE_DIR}/platform/number_text.cpp
    LIBS korrin_platform_core)
