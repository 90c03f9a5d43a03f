# The legacy generation's guard: every source of wqflat32 compiled again with ZQ_LEGACY=1 (namespace WQ, the
# previous generation's names, the legacy base library), so that a source that stops building for the second
# generation fails CI at once, until geometry2d_legacy/ builds them into wqflat32v5 itself. The sources of
# shared/ and dialogs/ already build for that generation as wqshared and wqui32v5; the guard builds them too.
# Outside the default build: `make guards` builds the target zq_legacy_compile.
get_property(_zq_flat32_sources GLOBAL PROPERTY WQFLAT32_SOURCES)
add_library(wqflat32_legacy_objects OBJECT EXCLUDE_FROM_ALL ${_zq_flat32_sources})
target_compile_definitions(wqflat32_legacy_objects PRIVATE ZQ_LEGACY=1)
# Whether the sources compile is the question; until the legacy library links them, the objects need no
# optimisation or debugging information.
target_compile_options(wqflat32_legacy_objects PRIVATE -O0 -g0)
# The link gives the usage requirements (and the generated headers) that wqflat32 has, on the legacy base.
get_target_property(_zq_flat32_links wqflat32 LINK_LIBRARIES)
list(TRANSFORM _zq_flat32_links REPLACE "^wqcore32$" "wqcore32v5")
target_link_libraries(wqflat32_legacy_objects PRIVATE ${_zq_flat32_links})

add_custom_target(zq_legacy_compile)
add_dependencies(zq_legacy_compile wqflat32_legacy_objects wqshared wqui32v5)
