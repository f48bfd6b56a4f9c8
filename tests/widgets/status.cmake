# The status bar, the sky and the group display: payloads, geometry and
# pictures without a window.
th_unit_test(test_status_widgets
  ${CMAKE_CURRENT_LIST_DIR}/test_group_members.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_group_painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_sky_painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_status_bar_painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_status_messages.cpp
)
