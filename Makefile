# Front door: `make test` installs what is missing, builds and runs every test; `make run` builds and runs the
# main job; `make bench` builds and runs the benchmarks.
PRESET ?= dev
JOBS ?= $(shell nproc)
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: deps configure build test run bench clean

deps:
	@scripts/install-deps.sh

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

run: build
	scripts/run-main.sh build/$(PRESET)

bench:
	$(MAKE) build PRESET=release
	scripts/run-bench.sh build/release

clean:
	rm -rf build
