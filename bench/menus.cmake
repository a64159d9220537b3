# The menu scene: its load to the first interactive frame, and one frame with a page sliding.
skyhop_bench(bench_menus SOURCES menus_bench.cpp LIBS skyhop_app_parts benchmark::benchmark_main)
