# The gauge strip as a real window under Xvfb, pixels read back from the screen.
if(TH_BUILD_UI)
  add_executable(test_status_display ${CMAKE_CURRENT_LIST_DIR}/test_status_display.cpp)
  target_link_libraries(test_status_display PRIVATE tarn_ui GTest::gtest)
  add_test(NAME test_status_display COMMAND ${XVFB_RUN} -a $<TARGET_FILE:test_status_display>)
  set_tests_properties(test_status_display PROPERTIES
    LABELS window TIMEOUT 120 ENVIRONMENT GDK_BACKEND=x11)
endif()
