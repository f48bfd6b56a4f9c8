# The HTTP engine fed response bytes, and the sound pack's manifests (the
# inflate path and the line parser).
th_fuzz_target(fuzz_http_processor ${CMAKE_CURRENT_LIST_DIR}/fuzz_http_processor.cpp http.dict)
th_fuzz_target(fuzz_manifest ${CMAKE_CURRENT_LIST_DIR}/fuzz_manifest.cpp files.dict)
