# The popup windows' payload, registry and geometry (unit).
th_unit_test(test_popups ${CMAKE_CURRENT_LIST_DIR}/test_popup_definition.cpp)
