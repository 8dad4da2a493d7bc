# Thin wrapper over the CMake presets and the install script.
.PHONY: run test build-release build-asan deps clean

deps:
	@scripts/install-deps

build-release: deps
	cmake --preset release
	cmake --build --preset release

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan

run: build-release
	scripts/run-main-job build/release

test: build-asan
	ctest --preset asan

clean:
	rm -rf build
