# The automap's "map" and "walkfail" payloads, slid, queued and drawn.
th_fuzz_target(fuzz_automap ${CMAKE_CURRENT_LIST_DIR}/fuzz_automap.cpp tags.dict)
