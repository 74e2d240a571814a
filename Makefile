# Thin wrappers over the CMake presets. `make run` and `make test` install what is missing first.
PRESET ?= dev
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
# What ccache's manual asks for with precompiled headers (CMake sets it for its own compiles too).
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench build-cost clean

deps:
	./scripts/install-deps.sh

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./scripts/run-app.sh build/$(PRESET)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

bench: build
	for b in build/$(PRESET)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done

# Compile seconds, the slowest steps and the library/test split of the last build.
build-cost:
	./scripts/build-cost.sh build/$(PRESET)

clean:
	rm -rf build
