# Front door: `make test` installs what is missing, builds and runs every test; `make run` builds and runs the
# main job; `make bench` builds and runs the benchmarks; `make guards` runs the cheap checks CI runs after the
# tests. The default preset is the sanitizer build that CI runs; PRESET=dev (Debug) or PRESET=release builds
# faster where that is all one needs.
PRESET ?= ci
JOBS ?= $(shell nproc)

.PHONY: deps configure build test guards run bench clean

deps:
	@scripts/install-deps.sh

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# The floor order of every deliverable, the legacy generation's compile, and every header on its own.
guards: configure
	scripts/check-floors.py
	cmake --build --preset $(PRESET) -j $(JOBS) --target zq_legacy_compile zq_header_check

run: build
	scripts/run-main.sh build/$(PRESET)

bench:
	scripts/install-deps.sh bench
	$(MAKE) build PRESET=release
	scripts/run-bench.sh build/release

clean:
	rm -rf build
