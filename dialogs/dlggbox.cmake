# The "GBox settings" dialog, and a demo that shows it on a default box without the application.
add_library(korrin_dlggbox STATIC dlggbox.cpp dlggbox.h)
target_link_libraries(korrin_dlggbox
    PUBLIC gbox korrin_qt_dialog $<LINK_LIBRARY:WHOLE_ARCHIVE,korrin_res_dialogs>
    PRIVATE korrin_warnings)

add_executable(korrin-dialog-demo dlggbox_demo.cpp)
target_link_libraries(korrin-dialog-demo PRIVATE korrin_dlggbox korrin_warnings)
