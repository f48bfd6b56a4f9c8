# The TLS read of the connection, in memory with the client's own context.
find_package(OpenSSL REQUIRED)
th_benchmark(bench_tls ${CMAKE_CURRENT_LIST_DIR}/bench_tls.cpp)
target_link_libraries(bench_tls PRIVATE OpenSSL::SSL)
