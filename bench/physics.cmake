skyhop_bench(bench_physics SOURCES physics_bench.cpp LIBS platform_physics)
