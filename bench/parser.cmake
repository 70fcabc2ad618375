# Parser benchmark (included from bench/CMakeLists.txt).
add_executable(parser_bench ${CMAKE_CURRENT_LIST_DIR}/parser_bench.cpp)
target_link_libraries(parser_bench PRIVATE kvrlib)
