# The HTTP engine's parse rate and the sound-pack update from the local world.
th_benchmark(bench_http ${CMAKE_CURRENT_LIST_DIR}/bench_http.cpp
  ${PROJECT_SOURCE_DIR}/tests/updater/test_servers.cpp
  ${PROJECT_SOURCE_DIR}/tests/updater/updater_test_support.cpp)
target_compile_definitions(bench_http PRIVATE TH_DEVSERVER="${PROJECT_SOURCE_DIR}/devserver/devserver.py")
