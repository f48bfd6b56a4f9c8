# The button bars: what they show and their pictures (unit), the real image
# buttons and bars under Xvfb (window).
th_unit_test(test_button_bars
  ${CMAKE_CURRENT_LIST_DIR}/test_button_bar_contents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_button_picture.cpp
)
