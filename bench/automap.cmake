# The automap: decoding a map, drawing its terrain picture and one tick of
# the slide (copy of the picture and the marker) at the big size.
th_benchmark(bench_automap ${CMAKE_CURRENT_LIST_DIR}/bench_automap.cpp)
