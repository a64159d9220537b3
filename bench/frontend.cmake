# Render data and the front end's CPU work; windowed numbers come from bench/frontend_window.sh.
skyhop_bench(bench_render SOURCES render_bench.cpp LIBS platform_render)
if(TARGET skyhop_frontend)
  skyhop_bench(bench_frontend SOURCES frontend_bench.cpp LIBS skyhop_frontend)
endif()
