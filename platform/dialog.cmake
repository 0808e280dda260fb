# Modal dialogs built from dialog templates, with data exchange and message boxes.
#
# korrin_number_text: the text form of numbers in dialogs (no Qt).
# korrin_qt_dialog:   CDialog, CDataExchange and the DDX_/DDV_ functions, ShowMessageBox.
# The template structures (dialog_template.h) are header-only and need no target beyond
# korrin_platform_core.

add_library(korrin_number_text STATIC number_text.cpp number_text.h)
target_link_libraries(korrin_number_text PUBLIC korrin_platform_core PRIVATE korrin_warnings)

add_library(korrin_qt_dialog STATIC
    data_exchange.cpp
    data_exchange.h
    dialog.cpp
    dialog.h
    dialog_controls.cpp
    dialog_controls.h
    dialog_font.cpp
    dialog_font.h
    dialog_template.h
    message_box.cpp
    message_box.h
)
target_link_libraries(korrin_qt_dialog
    PUBLIC korrin_platform_core korrin_number_text Qt6::Widgets
    PRIVATE korrin_qt_surface korrin_warnings)
