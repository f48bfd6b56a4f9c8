# The status bar, the sky and the group display: payloads, geometry and
# pictures without a window.
th_unit_test(test_status_widgets
  ${CMAKE_CURRENT_LIST_DIR}/test_group_members.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_group_painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_sky_painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_status_bar_painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_status_messages.cpp
)

# The same as real windows under Xvfb, pixels read back from the screen.
if(TH_BUILD_UI)
  add_executable(test_status_windows ${CMAKE_CURRENT_LIST_DIR}/test_status_windows.cpp)
  target_link_libraries(test_status_windows PRIVATE tarn_ui GTest::gtest)
  add_test(NAME test_status_windows COMMAND ${XVFB_RUN} -a $<TARGET_FILE:test_status_windows>)
  set_tests_properties(test_status_windows PROPERTIES
    LABELS window TIMEOUT 120 ENVIRONMENT GDK_BACKEND=x11)
endif()
