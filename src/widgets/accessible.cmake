# Accessible objects for the windows the client draws itself (GTK's ATK).
if(TH_BUILD_UI)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
  target_sources(tarn_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/accessible_text.cpp)
  target_link_libraries(tarn_ui PUBLIC PkgConfig::GTK3)
endif()
