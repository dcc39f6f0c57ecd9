# The web edition's program: shelfdex.js and shelfdex.wasm beside the page's own files,
# in BUILD/program/. `shelfdex-disc web` (a native tool) puts them together with a disc
# into a site.
set(web_program_dir ${PROJECT_BINARY_DIR}/program)
shelfdex_program(shelfdex web_main.cpp HOST DEPS shelfdex_shell shelfdex_platform)
set_target_properties(shelfdex PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${web_program_dir})
# The key wait, the sleeps and the file sync suspend the program's stack (Asyncify) so
# that the page runs meanwhile; indirect calls (the screens' table) may suspend too.
target_link_options(shelfdex PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=131072
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0)
set(site_sources index.html page.css page.js sw.js manifest.webmanifest)
set(site_outputs "")
foreach(file ${site_sources})
  add_custom_command(OUTPUT ${web_program_dir}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/site/${file} ${web_program_dir}/${file}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/site/${file}
    VERBATIM)
  list(APPEND site_outputs ${web_program_dir}/${file})
endforeach()
add_custom_target(web_page ALL DEPENDS ${site_outputs})
