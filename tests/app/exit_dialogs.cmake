# Which confirmation each exit or disconnect request raises, and its buttons.
th_unit_test(test_exit_dialog_table ${CMAKE_CURRENT_LIST_DIR}/test_exit_dialog_table.cpp)
