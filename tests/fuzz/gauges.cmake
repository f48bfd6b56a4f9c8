# The gauge strip's "hp", "enemyhp" and "xpp" payloads, drawn afterwards.
th_fuzz_target(fuzz_gauges ${CMAKE_CURRENT_LIST_DIR}/fuzz_gauges.cpp tags.dict)
