# The button bars: what they show (core) and the image buttons and bars
# themselves (user interface).
target_sources(tarn_core PRIVATE button_bar_contents.cpp button_picture.cpp)
if(TH_BUILD_UI)
  target_sources(tarn_ui PRIVATE
    button_bar.cpp
    button_bars.cpp
    direction_buttons.cpp
    fkey_manager.cpp
    hint_buttons.cpp
    image_button.cpp
  )
endif()
