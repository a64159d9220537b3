# The wing-based aircraft: one wing's physics step with ground effect, the whole trainer's
# aerodynamic parts, and a whole frame of the trainer in flight.
skyhop_bench(bench_wing SOURCES wing_bench.cpp LIBS skyhop_app_parts benchmark::benchmark_main)
