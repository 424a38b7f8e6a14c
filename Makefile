# make run             installs what is missing, builds and opens the window
# make test            installs what is missing, builds and runs every test
# make bench           builds and runs the benchmarks (never part of make test)
# make check-sanitize  every test and a batch of random scripts under ASan and UBSan
# make screenshot      renders the window into docs/
# make package         builds a Debian package with CPack
# make windows         installs what is missing, cross-builds the Windows program, its zip and
#                      installer into build-windows/, and build-windows/strahomir-script-wine
# make test-windows    the same, then every Windows test under wine (needs the Linux build too)
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build run test bench check-sanitize screenshot package windows test-windows clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run.sh $(BUILD)/src/strahomir

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps
	@scripts/bench.sh

check-sanitize: deps
	@scripts/check-sanitize.sh

screenshot: build
	@scripts/screenshot.sh $(BUILD)

package: deps
	@scripts/package.sh

windows:
	@scripts/windows-build.sh $(CMAKE_FLAGS)

test-windows: build windows
	@scripts/windows-test.sh $(BUILD)

clean:
	rm -rf $(BUILD) build-*
