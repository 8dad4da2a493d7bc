# Thin wrapper over the CMake presets and the install script.
.PHONY: run test build-release build-run build-asan deps clean

# What the main job runs: the three programs and the example content's protocol.
RUN_TARGETS := gameclient bundle-builder devservers example_protocol_descriptor

deps:
	@scripts/install-deps

build-release: deps
	cmake --preset release
	cmake --build --preset release

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan

build-run: deps
	cmake --preset release
	cmake --build --preset release --target $(RUN_TARGETS)

# make run V=1 shows every engine console line on the terminal as well.
run: build-run
	ZT_VERBOSE=$(V) scripts/run-main-job build/release

test: build-asan
	ctest --preset asan

clean:
	rm -rf build
