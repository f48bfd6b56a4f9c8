# Popup windows: the "window_create" payload, the live popups by name and
# their geometry (core); the popup frames and the popup bar (user interface).
target_sources(tarn_core PRIVATE popup_definition.cpp popup_geometry.cpp popup_registry.cpp)
if(TH_BUILD_UI)
  target_sources(tarn_ui PRIVATE popup_manager.cpp popup_window.cpp)
endif()
