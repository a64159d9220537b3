# The level run: one frame of level 3 in flight, its props, physics and triggers.
skyhop_bench(bench_missions SOURCES missions_bench.cpp LIBS skyhop_app_parts benchmark::benchmark_main)
# The world: its load, its height field and cover, the cover's colliders following an aeroplane.
skyhop_bench(bench_world SOURCES world_bench.cpp LIBS skyhop_app_parts benchmark::benchmark_main)
