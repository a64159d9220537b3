# Particle systems and animators stepped per frame.
skyhop_bench(bench_presentation SOURCES presentation_bench.cpp LIBS platform_presentation)
