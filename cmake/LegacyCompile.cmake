# The legacy generation's guard: the sources shared by both generations built for the legacy one. wqflat32v5
# (geometry2d_legacy/) compiles every source of wqflat32 again with ZQ_LEGACY=1 (namespace WQ, the previous
# generation's names, the legacy base library) and is part of the default build; the sources of shared/ and
# dialogs/ build for that generation as wqshared and wqui32v5. `make guards` builds the target
# zq_legacy_compile, which names all three, so that a source that stops building for the second generation
# fails there too.
add_custom_target(zq_legacy_compile)
add_dependencies(zq_legacy_compile wqflat32v5 wqshared wqui32v5)
