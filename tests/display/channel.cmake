# The channel window's tabs and layout (unit).
th_unit_test(test_channel_tabs ${CMAKE_CURRENT_LIST_DIR}/test_channel_tabs.cpp)
