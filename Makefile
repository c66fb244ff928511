# The project's entry points. Each target installs the Debian packages it needs first.
.PHONY: all deps deps-windows build build-asan run test test-linux test-asan test-windows bench format format-check clean

all: build

deps:
	bash tools/install-deps.sh build

deps-windows:
	bash tools/install-deps.sh windows

build: deps
	cmake --preset default
	cmake --build --preset default

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan

# Opens the manager on the demo game folder (or, without a display, runs the demo through the CLI).
run: build
	bash tools/run-demo.sh build

test-linux: build
	ctest --preset default

test-asan: build-asan
	ctest --preset asan

test-windows: deps deps-windows
	cmake --preset windows
	cmake --build --preset windows
	ctest --preset windows

test: format-check test-linux test-asan test-windows

bench: build
	build/bin/stm_bench

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

# Fails when a source file is not as the formatter would write it.
format-check: deps
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build build-asan build-windows
