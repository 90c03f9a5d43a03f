# Front door: `make test` installs what is missing, builds the test programs (not the benchmarks) and runs every
# test; `make run` builds what the main job runs (the converter, the sample-model tool, the control and the host
# demo; no test program) and runs it; `make bench` builds the benchmarks (not the tests) and runs them;
# `make guards` runs the cheap checks CI runs after the tests; `make install-check` installs the libraries into a
# temporary folder and builds and runs a program of another project against them (a build without the
# sanitizer: PRESET=dev or release). The default preset is the sanitizer build that CI runs; PRESET=dev (Debug) or
# PRESET=release builds faster where that is all one needs.
PRESET ?= ci
JOBS ?= $(shell nproc)
# The presets that build with AddressSanitizer and UndefinedBehaviorSanitizer (ZQ_SANITIZE in CMakePresets.json).
SANITIZER_PRESETS := ci

.PHONY: deps configure build test guards install-check run bench clean

deps:
	@scripts/install-deps.sh

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

test: configure
	cmake --build --preset $(PRESET) -j $(JOBS) --target zq_tests
	ctest --preset $(PRESET) -j $(JOBS)

# The floor order of every deliverable, the legacy generation's compile, and every header on its own.
guards: configure
	scripts/check-floors.py
	cmake --build --preset $(PRESET) -j $(JOBS) --target zq_legacy_compile zq_header_check

run: configure
	cmake --build --preset $(PRESET) -j $(JOBS) --target wqconv wqmodel_samples ZqControl zq_host_demo
	scripts/run-main.sh build/$(PRESET)

# A program of another project links no sanitizer, so a sanitizer build is refused before anything is built.
install-check:
	@case " $(SANITIZER_PRESETS) " in *" $(PRESET) "*) \
	  echo "make install-check: the preset $(PRESET) builds with the sanitizer, which a program of another" \
	       "project does not link; use PRESET=dev or PRESET=release" >&2; exit 2;; esac
	$(MAKE) build
	scripts/check-install.sh build/$(PRESET)

bench:
	scripts/install-deps.sh bench
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target zq_bench
	scripts/run-bench.sh build/release

clean:
	rm -rf build
