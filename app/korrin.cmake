# The bench program: the application object, the main frame and the About box, as a library
# that the tests share, and the executable korrin. Both link the library whole, so that the
# global application object and the resources' self-registrations are never dropped.
add_library(korrin_app STATIC
    ${CMAKE_CURRENT_LIST_DIR}/aboutdlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/korrin.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mainfrm.cpp
)
target_link_libraries(korrin_app
    PUBLIC korrin_platform_frame korrin_platform_app korrin_view korrin_dlggbox
           korrin_qt_dialog gbox
           $<LINK_LIBRARY:WHOLE_ARCHIVE,korrin_resources>
    PRIVATE korrin_warnings)

add_executable(korrin $<TARGET_OBJECTS:korrin_platform_main>)
target_link_libraries(korrin PRIVATE $<LINK_LIBRARY:WHOLE_ARCHIVE,korrin_app> korrin_warnings)
